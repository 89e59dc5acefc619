#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/posix/texts/keyboard_model.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

using testing::ReadSample;

TEST(ConfiguredKeyboard, ReadsTheModelOfTheKeyboardFile) {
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
        const KeyboardKind keyboard = ConfiguredKeyboard({.keyboard = ReadSample(c.sample)});
        EXPECT_EQ(keyboard.type, c.type);
        EXPECT_EQ(keyboard.functionKeys, c.functionKeys);
    }
}

// Where Debian's file is missing or names no model, the files of systemd-localed say it.
TEST(ConfiguredKeyboard, TakesTheFirstFileThatNamesAModel) {
    struct Case {
        const char* title;
        KeyboardFiles files;
        int type;
    };
    const Case cases[] = {
        {"no file", {}, 0},
        {"the X server's file",
         {.xorg = ReadSample("xorg_keyboard_localed.txt"),
          .vconsole = ReadSample("vconsole_jp106.txt")},
         4},
        {"the console's file", {.vconsole = ReadSample("vconsole_jp106.txt")}, 7},
        {"the console's file after the others name none",
         {.keyboard = ReadSample("keyboard_no_model.txt"),
          .xorg = ReadSample("xorg_keyboard_no_model.txt"),
          .vconsole = ReadSample("vconsole_jp106.txt")},
         7},
        {"Debian's file before the others",
         {.keyboard = ReadSample("keyboard_apple.txt"),
          .xorg = ReadSample("xorg_keyboard_localed.txt"),
          .vconsole = ReadSample("vconsole_jp106.txt")},
         0},
        {"an empty model names none",
         {.keyboard = "XKBMODEL=\"\"\n", .vconsole = "XKBMODEL=pc104\n"},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(ConfiguredKeyboard(c.files).type, c.type);
    }
}

TEST(ModelFromXorgConfig, ReadsTheXkbModelOptionAsTheXServerDoes) {
    struct Case {
        const char* text;
        std::optional<std::string> model;
    };
    const Case cases[] = {
        {"Option \"XkbModel\" \"pc105\"\n", "pc105"},
        // Names of keywords and options ignore case and underscores.
        {"\tOPTION \"xkb_model\" \"jp106\"\r\n", "jp106"},
        {"Option \"Xkb Model\" \"pc104\" # the office's\n", "pc104"},
        {"Option \"XkbModel\" \"pc101\"\nOption \"XkbModel\" \"pc105\"\n", "pc105"},
        {"Option \"XkbLayout\" \"pc105\"\n", std::nullopt},
        {"Option \"XkbModel\"\n", std::nullopt},
        {"Option \"XkbModel\" \"\"\n", std::nullopt},
        {"Option \"XkbModel\" \"pc105\n", std::nullopt},
        // Without their quotes, a name or a value is none.
        {"Option XkbModel \"pc105\"\n", std::nullopt},
        {"Option \"XkbModel\" pc105\n", std::nullopt},
        {"Option \"XkbModel\" \x84\"pc105\"\n", std::nullopt},
        {"#Option \"XkbModel\" \"pc105\"\n", std::nullopt},
        {"Identifier \"XkbModel\" \"pc105\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ModelFromXorgConfig(c.text), c.model);
    }
}

TEST(KeyboardOfModel, KnowsTheEnhancedAndJapaneseModels) {
    struct Case {
        const char* model;
        int type;
    };
    const Case cases[] = {
        {"pc101", 4}, {"pc102", 4}, {"pc104", 4}, {"pc104alt", 4}, {"pc105", 4},
        {"jp106", 7}, {"jp109", 7}, {"pc86", 0},  {"pc1050", 0},   {"PC105", 0},
        {"abnt2", 0}, {"", 0},      {"kr106", 0}, {"pc", 0},
    };
    for (const auto& c : cases) {
        const KeyboardKind keyboard =
            ConfiguredKeyboard({.keyboard = "XKBMODEL=\"" + std::string(c.model) + "\"\n"});
        EXPECT_EQ(keyboard.type, c.type) << c.model;
        EXPECT_EQ(keyboard.functionKeys, c.type == 0 ? 0 : 12) << c.model;
        EXPECT_EQ(KeyboardOfModel(c.model).type, c.type) << c.model;
    }
}

}  // namespace
}  // namespace keyloom::posix
