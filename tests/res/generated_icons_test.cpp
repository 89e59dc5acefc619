#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "res/ico_file.h"
#include "res/png_file.h"
#include "tests/res/program_icons.h"
#include "tests/support/file_contents.h"

namespace keyloom::res {
namespace {

TEST(GeneratedIcons, EachFileInTheBuildHoldsItsIcon) {
    const std::filesystem::path folder = KEYLOOM_ICON_DIRECTORY;
    for (const ProgramIcon& program : ProgramIcons()) {
        SCOPED_TRACE(program.fileName);
        const std::vector<std::uint8_t> bytes = testing::FileBytes(folder / program.fileName);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, IcoFile(program.icon));
    }
}

TEST(GeneratedIcons, EachPngInTheBuildHoldsItsDrawingAtItsScale) {
    const std::filesystem::path folder = KEYLOOM_ICON_DIRECTORY;
    for (const ProgramPng& png : ProgramPngs()) {
        SCOPED_TRACE(png.fileName);
        const std::vector<std::uint8_t> bytes = testing::FileBytes(folder / png.fileName);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, PngFile(png.drawing, png.scale));
    }
}

}  // namespace
}  // namespace keyloom::res
