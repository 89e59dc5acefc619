#pragma once

#include "toolkit/application.h"

namespace keyloom {

// Whom to write to about a problem, and with which subject.
class frmHelp final : public toolkit::Form {
  public:
    explicit frmHelp(toolkit::Application& application);

  private:
    void cmdOK_Click();
};

}  // namespace keyloom
