/*
 * Joins the sample's name to the directory in KEYLOOM_POSIX_SAMPLES_DIR and hands the path to
 * FileContents for its text.
 */
#include "tests/platform/posix/samples.h"

#include <filesystem>

#include "tests/support/file_contents.h"

namespace keyloom::posix::testing {

std::string ReadSample(std::string_view name) {
    return keyloom::testing::FileContents(std::filesystem::path(KEYLOOM_POSIX_SAMPLES_DIR) /
                                          std::string(name));
}

}  // namespace keyloom::posix::testing
