/*
 * Checks that the XKBMODEL setting in a keyboard configuration text yields a keyboard type and a
 * number of function keys, first with sample files and then with a one-line text built for each
 * model.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/keyboard_model.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

TEST(KeyboardFromConfig, ReadsTheModelOfTheKeyboardFile) {
    struct Case {
        const char* sample;
        int type;
        int functionKeys;
    };
    const Case cases[] = {
        {"keyboard_pc105.txt", 4, 12},
        {"keyboard_jp106.txt", 7, 12},
        {"keyboard_apple.txt", 0, 0},
        {"keyboard_no_model.txt", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const KeyboardKind keyboard = KeyboardFromConfig(testing::ReadSample(c.sample));
        EXPECT_EQ(keyboard.type, c.type);
        EXPECT_EQ(keyboard.functionKeys, c.functionKeys);
    }
}

TEST(KeyboardFromConfig, KnowsTheEnhancedAndJapaneseModels) {
    struct Case {
        const char* model;
        int type;
    };
    // The name is matched whole and by case: pc104alt is listed by itself, while pc1050, PC105 and
    // a bare pc give 0.
    const Case cases[] = {
        {"pc101", 4}, {"pc102", 4}, {"pc104", 4}, {"pc104alt", 4}, {"pc105", 4},
        {"jp106", 7}, {"jp109", 7}, {"pc86", 0},  {"pc1050", 0},   {"PC105", 0},
        {"abnt2", 0}, {"", 0},      {"kr106", 0}, {"pc", 0},
    };
    for (const auto& c : cases) {
        const KeyboardKind keyboard =
            KeyboardFromConfig("XKBMODEL=\"" + std::string(c.model) + "\"\n");
        EXPECT_EQ(keyboard.type, c.type) << c.model;
        // Type and key count go together: a known model has 12 function keys, and an unknown one
        // has 0 for both.
        EXPECT_EQ(keyboard.functionKeys, c.type == 0 ? 0 : 12) << c.model;
    }
}

}  // namespace
}  // namespace keyloom::posix
