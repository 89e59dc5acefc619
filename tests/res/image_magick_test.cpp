#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "res/icons.h"
#include "tests/res/program_icons.h"
#include "tests/support/file_contents.h"

namespace keyloom::res {
namespace {

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

bool RunCommand(const std::string& command) {
#ifdef _WIN32
    // cmd.exe drops the first and the last quote of a command line that starts with one.
    return std::system(Quoted(command).c_str()) == 0;
#else
    return std::system(command.c_str()) == 0;
#endif
}

std::filesystem::path IcoPath(const ProgramIcon& program) {
    return std::filesystem::path(KEYLOOM_ICON_DIRECTORY) / program.fileName;
}

std::filesystem::path OutputPath(const std::string& name) {
    return std::filesystem::path(KEYLOOM_TEST_OUTPUT_DIRECTORY) / name;
}

TEST(ImageMagick, IdentifiesEachImageAtItsSize) {
    const std::string identify = KEYLOOM_IDENTIFY;
    if (identify.empty()) {
        GTEST_SKIP() << "ImageMagick's identify was not found when the build was configured";
    }
    for (const ProgramIcon& program : ProgramIcons()) {
        SCOPED_TRACE(program.fileName);
        const std::filesystem::path report =
            OutputPath("identify-" + std::string(program.fileName) + ".txt");
        ASSERT_TRUE(RunCommand(Quoted(identify) + " -format \"%w %h\\n\" " +
                               Quoted(IcoPath(program).string()) + " > " +
                               Quoted(report.string())));
        std::string expected;
        for (const IconImage& image : program.icon.images) {
            expected += std::to_string(image.size) + " " + std::to_string(image.size) + "\n";
        }
        EXPECT_EQ(testing::FileContents(report), expected);
    }
}

TEST(ImageMagick, DecodesEveryPixelAsDrawn) {
    const std::string convert = KEYLOOM_CONVERT;
    if (convert.empty()) {
        GTEST_SKIP() << "ImageMagick's convert was not found when the build was configured";
    }
    for (const ProgramIcon& program : ProgramIcons()) {
        SCOPED_TRACE(program.fileName);
        const std::filesystem::path raw =
            OutputPath("convert-" + std::string(program.fileName) + ".rgba");
        ASSERT_TRUE(RunCommand(Quoted(convert) + " " + Quoted(IcoPath(program).string()) +
                               " -depth 8 " + Quoted("rgba:" + raw.string())));
        const std::vector<std::uint8_t> rgba = testing::FileBytes(raw);
        std::size_t expectedBytes = 0;
        for (const IconImage& image : program.icon.images) {
            expectedBytes += 4 * static_cast<std::size_t>(image.size * image.size);
        }
        ASSERT_EQ(rgba.size(), expectedBytes);

        std::size_t at = 0;
        for (const IconImage& image : program.icon.images) {
            for (int y = 0; y < image.size; ++y) {
                for (int x = 0; x < image.size; ++x, at += 4) {
                    SCOPED_TRACE(std::to_string(image.size) + " at " + std::to_string(x) + "," +
                                 std::to_string(y));
                    const std::optional<int> pixel = PixelAt(image, x, y);
                    if (!pixel.has_value()) {
                        EXPECT_EQ(rgba[at + 3], 0);
                        continue;
                    }
                    const Rgb colour{rgba[at], rgba[at + 1], rgba[at + 2]};
                    EXPECT_EQ(colour, Palette()[static_cast<std::size_t>(*pixel)]);
                    EXPECT_EQ(rgba[at + 3], 0xFF);
                }
            }
        }
    }
}

// ImageMagick reads PNG files with libpng and zlib, which check every chunk's CRC and the
// stream's Adler-32 as they go.
TEST(ImageMagick, DecodesEveryPngPixelAsDrawnAtItsScale) {
    const std::string convert = KEYLOOM_CONVERT;
    if (convert.empty()) {
        GTEST_SKIP() << "ImageMagick's convert was not found when the build was configured";
    }
    for (const ProgramPng& png : ProgramPngs()) {
        SCOPED_TRACE(png.fileName);
        const std::filesystem::path path =
            std::filesystem::path(KEYLOOM_ICON_DIRECTORY) / png.fileName;
        const std::filesystem::path raw =
            OutputPath("convert-" + std::string(png.fileName) + ".rgba");
        ASSERT_TRUE(RunCommand(Quoted(convert) + " " + Quoted(path.string()) + " -depth 8 " +
                               Quoted("rgba:" + raw.string())));
        const std::vector<std::uint8_t> rgba = testing::FileBytes(raw);
        const int size = png.drawing.size * png.scale;
        ASSERT_EQ(rgba.size(), 4 * static_cast<std::size_t>(size * size));
        std::size_t at = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x, at += 4) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const std::optional<int> pixel = PixelAt(png.drawing, x / png.scale, y / png.scale);
                if (!pixel.has_value()) {
                    EXPECT_EQ(rgba[at + 3], 0);
                    continue;
                }
                const Rgb colour{rgba[at], rgba[at + 1], rgba[at + 2]};
                EXPECT_EQ(colour, Palette()[static_cast<std::size_t>(*pixel)]);
                EXPECT_EQ(rgba[at + 3], 0xFF);
            }
        }
    }
}

}  // namespace
}  // namespace keyloom::res
