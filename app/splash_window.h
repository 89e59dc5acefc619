#pragma once

#include "toolkit/application.h"

namespace keyloom {

// The window shown at start: the product's name and icon for three seconds, then the main
// window takes its place.
class frmSplash final : public toolkit::Form {
  public:
    explicit frmSplash(toolkit::Application& application);

  private:
    void Timer1_Timer();
};

}  // namespace keyloom
