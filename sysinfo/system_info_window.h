#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "sysinfo/system.h"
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
    const System* SystemObject() const { return system_.get(); }

  private:
    void Form_Load() override;
    void Drives();

    // Creates the System object on first use.
    System& Queries();

    // Appends label, value and the line end to the report.
    void AppendLine(std::string_view label, std::string_view value);

    Platform& platform_;
    std::unique_ptr<System> system_;
    std::string report_;
    std::string lineEnd_;

    std::uint8_t btePercentUsed_ = 0;
    std::int64_t lngTotalRam_ = 0;
    std::int64_t lngFreeRam_ = 0;
    std::string strProcessor_;
    std::int32_t lngNumOfProcessors_ = 0;
    std::uint64_t lngActiveProcessor_ = 0;
    std::int16_t intMajor_ = 0;
    std::int16_t intMinor_ = 0;
    std::string strPlatform_;
    std::int16_t intRemovable_ = 0;
    std::int16_t intNotRemovable_ = 0;
    std::int16_t intCD_ = 0;
    std::int16_t intRAM_ = 0;
    std::int16_t intNetwork_ = 0;
    std::string currentRoot_;
    std::int64_t lngTotalSpace_ = 0;
    std::int64_t lngFreeSpace_ = 0;
};

}  // namespace keyloom
