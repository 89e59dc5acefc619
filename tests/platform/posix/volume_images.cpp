#include "tests/platform/posix/volume_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace keyloom::posix::testing {

std::string ToolCommand(const std::vector<std::string>& arguments) {
    std::string command = "PATH=\"$PATH:/usr/sbin:/sbin\"";
    for (const auto& argument : arguments) {
        command += " '" + argument + "'";
    }
    return command;
}

bool RunTool(const std::vector<std::string>& arguments) {
    return std::system((ToolCommand(arguments) + " >/dev/null").c_str()) == 0;
}

void MakeVolumeImage(const std::filesystem::path& image, std::vector<std::string> mkfs) {
    std::ofstream(image).close();
    std::filesystem::resize_file(image, 8 * 1024 * 1024);
    if (!mkfs.empty()) {
        mkfs.push_back(image.native());
        EXPECT_TRUE(RunTool(mkfs)) << ToolCommand(mkfs);
    }
}

}  // namespace keyloom::posix::testing
