#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "derive/random_generator.h"

namespace keyloom::testing {

// A generator that hands out the draws it was given, in order, and logs every call as
// "Reseed(seed)" or "Next()". Drawing past the end of the script fails the test.
class ScriptedGenerator final : public RandomGenerator {
  public:
    explicit ScriptedGenerator(std::vector<float> draws);

    void Reseed(float seed) override;
    float Next() override;

    std::vector<std::string> log;

  private:
    std::vector<float> draws;
    std::size_t nextDraw = 0;
};

// The log entry of a reseed, as the generator writes it.
std::string ReseedEntry(float seed);

}  // namespace keyloom::testing
