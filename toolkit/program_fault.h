#pragma once

#include <exception>
#include <string>
#include <utility>

namespace keyloom::toolkit {

// A fault of the program itself, such as a window asked for that no code provides. It is not a
// std::logic_error: that type's strings would bring a second implementation of std::string into
// the Windows program, which catches neither.
class ProgramFault final : public std::exception {
  public:
    explicit ProgramFault(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};

}  // namespace keyloom::toolkit
