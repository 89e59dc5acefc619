#include "derive/random_generator.h"

#include <bit>
#include <cstdint>

namespace keyloom {
namespace {

// A float holds 24 significant bits, so 24 random bits scaled by 2^-24 are exact values that
// cover [0, 1) evenly and stop one step short of 1.
constexpr int kDrawBits = 24;
constexpr float kDrawScale = 1.0f / static_cast<float>(std::uint32_t{1} << kDrawBits);

}  // namespace

void StandardRandomGenerator::Reseed(float seed) {
    engine_.seed(std::bit_cast<std::uint32_t>(seed));
}

float StandardRandomGenerator::Next() {
    const auto bits = static_cast<std::uint32_t>(engine_() >> (32 - kDrawBits));
    return static_cast<float>(bits) * kDrawScale;
}

}  // namespace keyloom
