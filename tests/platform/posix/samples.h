#pragma once

#include <string>
#include <string_view>

namespace keyloom::posix::testing {

// The text of a file of the samples directory; records a test failure when it cannot be read.
std::string ReadSample(std::string_view name);

}  // namespace keyloom::posix::testing
