#include <cstdint>

#include <benchmark/benchmark.h>

#include "sysinfo/system.h"

namespace keyloom {
namespace {

// Grouping the byte counts of a drive block: a typical disk size and the largest count.
void BM_PutPoints(benchmark::State& state) {
    const auto number = static_cast<std::int64_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(System::PutPoints(number));
    }
}
BENCHMARK(BM_PutPoints)->Arg(512'110'190'592)->Arg(INT64_MAX);

}  // namespace
}  // namespace keyloom
