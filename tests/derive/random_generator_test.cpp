/*
 * Tests the real generator by its observable behaviour: repeatable sequences for a seed,
 * sensitivity to small seed changes, and the range and spacing of the draws. The last test runs it
 * through DerivePassword with a fake clock, where the time of day is the seed. No concrete draw is
 * written down as an expected value; sequences are compared only with one another.
 */
#include "derive/random_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "derive/derivation.h"
#include "tests/derive/derivation_printers.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

// Advances the generator by count draws, so the order of calls matters: a sequence can be compared
// only right after a Reseed.
std::vector<float> Draws(RandomGenerator& generator, int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(generator.Next());
    }
    return draws;
}

TEST(StandardRandomGenerator, TheSameSeedRepeatsTheDraws) {
    StandardRandomGenerator generator;
    generator.Reseed(43200.5f);
    const std::vector<float> first = Draws(generator, 16);
    // Drawing from another seed in between shows that Reseed replaces the whole state and leaves
    // nothing of the earlier draws.
    generator.Reseed(7.0f);
    const std::vector<float> other = Draws(generator, 16);
    generator.Reseed(43200.5f);
    EXPECT_EQ(Draws(generator, 16), first);
    EXPECT_NE(other, first);
}

TEST(StandardRandomGenerator, SeedsAFractionOfASecondApartStartDifferentSequences) {
    StandardRandomGenerator generator;
    generator.Reseed(43200.5f);
    const std::vector<float> first = Draws(generator, 4);
    // Near 43200 neighbouring floats lie 2^-8 apart, so this seed is 43200.50390625. Cutting the
    // seed to whole seconds would make both sequences equal.
    generator.Reseed(std::nextafter(43200.5f, 86400.0f));
    EXPECT_NE(Draws(generator, 4), first);
}

// Every draw is an exact multiple of 2^-24 below 1, and the draws reach both ends of [0, 1).
TEST(StandardRandomGenerator, DrawsAreExactStepsBelowOne) {
    StandardRandomGenerator generator;
    generator.Reseed(12345.678f);
    const std::vector<float> draws = Draws(generator, 100000);
    for (const float draw : draws) {
        ASSERT_GE(draw, 0.0f);
        ASSERT_LT(draw, 1.0f);
        // 16777216 is 2^24. Scaling a float by a power of two is exact here, so a fractional part
        // can come only from the draw itself.
        const float steps = draw * 16777216.0f;
        ASSERT_EQ(steps, std::floor(steps)) << draw;
    }
    // Of 100000 evenly spread draws about 100 fall below 0.001 and as many above 0.999.
    EXPECT_LT(*std::min_element(draws.begin(), draws.end()), 0.001f);
    EXPECT_GT(*std::max_element(draws.begin(), draws.end()), 0.999f);
}

// Through the derivation, the same time of day gives the same letters, and over many times
// every letter turns up.
TEST(StandardRandomGenerator, DrivesTheLettersOfDerivations) {
    testing::FakePlatform platform;
    StandardRandomGenerator generator;
    std::set<char> letters;
    for (int second = 0; second < 200; ++second) {
        platform.secondsSinceMidnight = static_cast<float>(second) + 0.5f;
        const Derivation first = DerivePassword(u"Anna", u"555-1234", platform, generator);
        // Both calls read the same fake time and reseed with it, which is why the letters repeat
        // although the generator has moved on.
        const Derivation again = DerivePassword(u"Anna", u"555-1234", platform, generator);
        ASSERT_TRUE(std::holds_alternative<Password>(first));
        ASSERT_EQ(first, again);
        const std::string& text = std::get<Password>(first).text;
        ASSERT_EQ(text.substr(0, 5), "36887");
        ASSERT_EQ(text.size(), 8u);
        for (const char letter : text.substr(5)) {
            ASSERT_TRUE(letter >= 'a' && letter <= 'z') << text;
            letters.insert(letter);
        }
    }
    // 200 times with three letters each give 600 letters, ample for 26 to turn up, and the fixed
    // seeds keep the outcome the same from run to run.
    EXPECT_EQ(letters.size(), 26u);
}

}  // namespace
}  // namespace keyloom
