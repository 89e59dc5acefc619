#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace keyloom::posix::testing {

// The shell command that runs a file system tool. The tools live in sbin, which not every
// user's PATH holds.
std::string ToolCommand(const std::vector<std::string>& arguments);

// Runs a file system tool with its output dropped; true when it succeeded.
bool RunTool(const std::vector<std::string>& arguments);

// Makes an image file of a size that the tools accept for each file system used here, formatted
// by the mkfs command line (the image's path goes last), or holding zeros when there is none.
// Records a test failure when the command fails.
void MakeVolumeImage(const std::filesystem::path& image, std::vector<std::string> mkfs);

}  // namespace keyloom::posix::testing
