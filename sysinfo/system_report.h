#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"
#include "sysinfo/system.h"

namespace keyloom {

// The System Information report: the lines of sysinfo/report_lines.h, the machine's and a block
// for every drive, each ended with CR LF. The System object lives as long as the report object,
// as it does in the window that shows it; every build asks the system afresh.
class SystemReport {
  public:
    explicit SystemReport(Platform& platform) : platform_(platform) {}

    // Queries the system in the report's order and returns the whole text.
    std::string Build();

    // The System object, once the first build has made it.
    const System* SystemObject() const { return system_.get(); }

  private:
    // Creates the System object on first use.
    System& Queries();

    Platform& platform_;
    std::unique_ptr<System> system_;
};

}  // namespace keyloom
