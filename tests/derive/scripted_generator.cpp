#include "tests/derive/scripted_generator.h"

#include <gtest/gtest.h>

#include <charconv>
#include <utility>

namespace keyloom::testing {

ScriptedGenerator::ScriptedGenerator(std::vector<float> draws) : draws(std::move(draws)) {}

void ScriptedGenerator::Reseed(float seed) {
    log.push_back(ReseedEntry(seed));
}

float ScriptedGenerator::Next() {
    log.push_back("Next()");
    if (nextDraw == draws.size()) {
        ADD_FAILURE() << "drew more values than the " << draws.size() << " scripted";
        return 0.0f;
    }
    return draws[nextDraw++];
}

std::string ReseedEntry(float seed) {
    // The shortest text that reads back as the same float, so distinct seeds never look alike.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, seed).ptr;
    return "Reseed(" + std::string(buffer, end) + ")";
}

}  // namespace keyloom::testing
