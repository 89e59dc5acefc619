/*
 * Reads a whole file in one go for tests; the byte version copies the text version's result, so an
 * unreadable file is reported once and comes back empty from either.
 */
#include "tests/support/file_contents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace keyloom::testing {

std::string FileContents(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs as stored; text mode on Windows would turn them into LF.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read " << path.string();
        return {};
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    const std::string contents = FileContents(path);
    return {contents.begin(), contents.end()};
}

}  // namespace keyloom::testing
