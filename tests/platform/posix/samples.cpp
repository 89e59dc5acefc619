#include "tests/platform/posix/samples.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace keyloom::posix::testing {

std::string ReadSample(std::string_view name) {
    const std::string path = std::string(KEYLOOM_POSIX_SAMPLES_DIR) + "/" + std::string(name);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "cannot read sample " << path;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace keyloom::posix::testing
