#pragma once

#include <random>

namespace keyloom {

// The source of the password's letters.
class RandomGenerator {
  public:
    virtual ~RandomGenerator() = default;

    // Restarts the sequence; the same seed always yields the same draws after it.
    virtual void Reseed(float seed) = 0;

    // The next value, uniform in [0, 1) and never 1: a draw that rounded up to 1 would map to
    // the character after "z".
    virtual float Next() = 0;
};

// A Mersenne twister seeded from the bit pattern of the seed, so that seeds a fraction of a
// second apart start different sequences.
class StandardRandomGenerator final : public RandomGenerator {
  public:
    void Reseed(float seed) override;
    float Next() override;

  private:
    std::mt19937 engine_;
};

}  // namespace keyloom
