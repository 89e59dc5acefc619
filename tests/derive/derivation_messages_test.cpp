/*
 * Checks which message a derivation ends with when input is missing, and that it reseeds the
 * generator from the clock whether or not it succeeds. DerivePassword gets its time from a
 * FakePlatform and its draws from a ScriptedGenerator, both of which log their calls. The tests
 * compare the returned Derivation first and then those logs, so a wrong order or number of calls
 * shows up even where the result is right.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(DerivationMessages, NameIsCheckedBeforeTheNumber) {
    struct Case {
        std::u16string_view name;
        std::u16string_view number;
        MissingInput missing;
    };
    const Case cases[] = {
        {u"", u"", MissingInput::Name},
        {u"", u"555-1234", MissingInput::Name},
        {u"    ", u"555-1234", MissingInput::Name},
        {u"   ", u"   ", MissingInput::Name},
        {u"Anna", u"", MissingInput::TelephoneNumber},
        {u" Anna ", u"    ", MissingInput::TelephoneNumber},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        platform.secondsSinceMidnight = 3600.25f;
        // With an empty script a single draw fails the test, so the message path has to return
        // before it asks for letters.
        ScriptedGenerator generator({});
        EXPECT_EQ(DerivePassword(c.name, c.number, platform, generator), Derivation(c.missing));
        // The reseed happens even though the call ends with a message.
        EXPECT_EQ(generator.log, std::vector<std::string>{ReseedEntry(3600.25f)});
    }
}

TEST(DerivationMessages, TellWhatToEnter) {
    EXPECT_EQ(MessageText(MissingInput::Name), "Please enter your name");
    EXPECT_EQ(MessageText(MissingInput::TelephoneNumber), "Please enter your telephone number");
}

TEST(DerivationMessages, EveryCallReseedsWithTheTimeOfDay) {
    FakePlatform platform;
    // Two successful derivations take three draws each; the two calls with missing input take
    // none.
    ScriptedGenerator generator({0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f});

    platform.secondsSinceMidnight = 1.25f;
    EXPECT_EQ(DerivePassword(u"", u"555-1234", platform, generator),
              Derivation(MissingInput::Name));
    platform.secondsSinceMidnight = 43200.5f;
    EXPECT_EQ(DerivePassword(u"Anna", u"", platform, generator),
              Derivation(MissingInput::TelephoneNumber));
    platform.secondsSinceMidnight = 86399.99f;
    // The codes of "Anna" sum to 382; 382² / 4 = 36481, plus 406 for the number gives 36887. Three
    // letters fill it up to eight characters, and a draw of 0.0 gives "a".
    EXPECT_EQ(DerivePassword(u"Anna", u"555-1234", platform, generator),
              Derivation(Password{"36887aaa"}));
    platform.secondsSinceMidnight = 0.0f;
    // A draw of 0.5 lands at 0.5 * 26 = 13, counted from "a", which is "n".
    EXPECT_EQ(DerivePassword(u"Anna", u"555-1234", platform, generator),
              Derivation(Password{"36887nnn"}));

    EXPECT_EQ(generator.log,
              (std::vector<std::string>{ReseedEntry(1.25f), ReseedEntry(43200.5f),
                                        ReseedEntry(86399.99f), "Next()", "Next()", "Next()",
                                        ReseedEntry(0.0f), "Next()", "Next()", "Next()"}));
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "SecondsSinceMidnight()"),
              4);
}

}  // namespace
}  // namespace keyloom
