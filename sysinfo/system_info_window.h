#pragma once

#include "platform/platform.h"
#include "sysinfo/system.h"
#include "sysinfo/system_report.h"
#include "toolkit/application.h"

namespace keyloom {

// A read-only report on the running system: its name and version, the user, directories,
// keyboard, processors and memory, the drives by type, and a block for every drive. Each load
// builds the report afresh; the text stays as it is while the window is open.
class frmSystemInfo final : public toolkit::Form {
  public:
    frmSystemInfo(toolkit::Application& application, Platform& platform);
    ~frmSystemInfo() override;

    // The window's System object, once it has been made by the first report.
    const System* SystemObject() const { return report_.SystemObject(); }

  private:
    void Form_Load() override;

    SystemReport report_;
};

}  // namespace keyloom
