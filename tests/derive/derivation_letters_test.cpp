#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "derive/derivation.h"
#include "tests/derive/derivation_printers.h"
#include "tests/derive/scripted_generator.h"
#include "tests/support/fake_platform.h"

namespace keyloom {
namespace {

using testing::FakePlatform;
using testing::ReseedEntry;
using testing::ScriptedGenerator;

const float kBelowOne = std::nextafter(1.0f, 0.0f);

TEST(DerivationLetters, AreTheFirstDrawsAfterTheReseed) {
    FakePlatform platform;
    platform.secondsSinceMidnight = 43200.5f;
    // 2^2 + 1 = 5: one digit, seven letters; the eighth draw is left in the script.
    platform.ansiCodes = {{U'n', 2}, {U't', 1}};
    ScriptedGenerator generator({0.0f, 0.04f, 0.5f, 0.75f, 0.99f, kBelowOne, 0.2f, 0.3f});

    EXPECT_EQ(DerivePassword(u"n", u"t", platform, generator), Derivation(Password{"5abntzzf"}));
    EXPECT_EQ(generator.log,
              (std::vector<std::string>{ReseedEntry(43200.5f), "Next()", "Next()", "Next()",
                                        "Next()", "Next()", "Next()", "Next()"}));
}

TEST(DerivationLetters, MapEachDrawToOneOfTwentySixEqualShares) {
    struct Case {
        float draw;
        char letter;
    };
    const Case cases[] = {
        {0.0f, 'a'},
        {0.5f, 'n'},
        {kBelowOne, 'z'},
        // Just below 1/26 and 25/26: single-precision products would round up a letter.
        {0x1.3b13bp-5f, 'a'},
        {0x1.ec4ec4p-1f, 'y'},
        // A generator that breaks its contract still yields a letter.
        {1.0f, 'z'},
        {7.5f, 'z'},
        {-0.25f, 'a'},
        {std::numeric_limits<float>::infinity(), 'z'},
        {-std::numeric_limits<float>::infinity(), 'a'},
        {std::numeric_limits<float>::quiet_NaN(), 'a'},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        // 3162^2 + 49 = 9998293: seven digits, one letter.
        platform.ansiCodes = {{U'n', 3162}};
        ScriptedGenerator generator({c.draw});
        EXPECT_EQ(DerivePassword(u"n", u"1", platform, generator),
                  Derivation(Password{std::string("9998293") + c.letter}))
            << "draw " << c.draw;
    }
}

TEST(DerivationLetters, EightOrMoreCharactersDrawNone) {
    FakePlatform platform;
    // 32767^2 + 48 = 1073676337.
    platform.ansiCodes = {{U'X', 32767}};
    ScriptedGenerator generator({});

    platform.secondsSinceMidnight = 100.0f;
    EXPECT_EQ(DerivePassword(u"X", u"0", platform, generator), Derivation(Password{"1073676337"}));
    platform.secondsSinceMidnight = 200.0f;
    EXPECT_EQ(DerivePassword(u"X", u"0", platform, generator), Derivation(Password{"1073676337"}));
    EXPECT_EQ(generator.log, (std::vector<std::string>{ReseedEntry(100.0f), ReseedEntry(200.0f)}));
}

}  // namespace
}  // namespace keyloom
