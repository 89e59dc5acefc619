#pragma once

#include <string_view>

#include "derive/random_generator.h"
#include "platform/platform.h"
#include "toolkit/application.h"

namespace keyloom {

// The labels of the two text boxes, which also tell a person at a terminal what to type.
inline constexpr std::string_view kNameLabel = "Enter your name:";
inline constexpr std::string_view kTelephoneNumberLabel = "Enter telephone number:";

// The program's main window: a name and a telephone number in, a password out, and a Menu
// button that pops up About, Help and Exit.
class frmKeyloom final : public toolkit::Form {
  public:
    frmKeyloom(toolkit::Application& application, Platform& platform, RandomGenerator& generator);

  private:
    void cmdOK_Click();
    void cmdMenu_Click();
    void mnuAbout_Click();
    void mnuHelp_Click();
    void mnuExit_Click();

    Platform& platform_;
    RandomGenerator& generator_;
};

}  // namespace keyloom
