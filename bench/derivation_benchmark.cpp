#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_platform.h"
#include "derive/derivation.h"
#include "derive/random_generator.h"

namespace keyloom {
namespace {

void RunDerivation(benchmark::State& state, const std::u16string& name,
                   const std::u16string& number) {
    bench::BenchPlatform platform;
    StandardRandomGenerator generator;
    for (auto _ : state) {
        Derivation derivation = DerivePassword(name, number, platform, generator);
        benchmark::DoNotOptimize(derivation);
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(name.size() + number.size()));
}

// A name and number as typed: a five-digit total, so three letters are drawn.
void BM_DeriveTypical(benchmark::State& state) {
    RunDerivation(state, u"Anna Smith", u"555-1234");
}
BENCHMARK(BM_DeriveTypical);

// A name far past the 32-bit limit: the cost is the walk over its characters.
void BM_DeriveLongName(benchmark::State& state) {
    RunDerivation(state, std::u16string(100'000, u'x'), u"555-1234");
}
BENCHMARK(BM_DeriveLongName);

// A long name of surrogate pairs, each one character made of two code units.
void BM_DeriveLongSurrogateName(benchmark::State& state) {
    std::u16string name;
    for (int i = 0; i < 50'000; ++i) {
        name += u"\U0001F600";
    }
    RunDerivation(state, name, u"555-1234");
}
BENCHMARK(BM_DeriveLongSurrogateName);

}  // namespace
}  // namespace keyloom
