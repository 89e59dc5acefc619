#pragma once

#include "toolkit/application.h"

namespace keyloom {

// The product's name, icon, author, credit and copyright, and the way to the System
// Information window.
class frmAbout final : public toolkit::Form {
  public:
    explicit frmAbout(toolkit::Application& application);

  private:
    void cmdOK_Click();
    void cmdSystemInfo_Click();
};

}  // namespace keyloom
