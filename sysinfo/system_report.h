#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "sysinfo/system.h"

namespace keyloom {

// The System Information report: the system's name and version, the user, directories,
// keyboard, processors and memory, the drives by type, and a block for every drive, each line
// ended with CR LF. The fields that receive the queries' outputs live as long as the report
// object, as they do in the window that shows it; every build starts the drive counts afresh.
class SystemReport {
  public:
    explicit SystemReport(Platform& platform) : platform_(platform) {}

    // Queries the system in the report's order and returns the whole text.
    std::string Build();

    // The System object, once the first build has made it.
    const System* SystemObject() const { return system_.get(); }

  private:
    // The drive blocks, one per drive in the order of the drive list.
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
