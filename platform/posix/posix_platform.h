#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/deadline_probes.h"
#include "platform/platform.h"
#include "platform/posix/mounts/drive_snapshot.h"
#include "platform/posix/mounts/mount_table.h"
#include "platform/posix/volume/volume_facts.h"
#include "platform/posix/volume/volume_probes.h"
#include "platform/remote_drives.h"

namespace keyloom::posix {

// The platform of Linux and similar systems. Every answer is read from the running system when
// it is asked for; where the system has nothing that the Win32 query stands for, the query
// fails the way Win32 signals failure. A drive root is a mount point.
//
// A report's drives come from one reading of the mount table, which BeginReport takes anew when
// the kernel says the table changed (before the first BeginReport, the first drive query takes
// it). Every call that looks at a drive's paths or device, and so may wait for good on a server
// that is gone, is made by the volume probe, a program of its own (volume_probes.h), which the
// platform starts as it is made: at the start of a report it is asked about every drive at once,
// and the report waits for it one deadline in all. The queries about the drives answer from what it
// found until the next BeginReport, so that a report describes the drives it listed; a drive that
// did not answer in time reads as a drive without a medium. Only the kernel's own tables (/proc,
// /sys) are read here directly.
class PosixPlatform final : public Platform {
  public:
    // probeProgram is the file of the volume probe; deadline is how long a report waits for it.
    explicit PosixPlatform(std::string probeProgram,
                           std::chrono::milliseconds deadline = kRemoteDriveDeadline);

    void BeginReport() override;
    std::uint32_t GetLogicalDriveStringsA(std::uint32_t bufferLength, char* buffer) override;
    std::uint32_t GetDriveTypeA(std::string_view root) override;
    bool GetDiskFreeSpaceExA(std::string_view root, std::uint64_t& freeBytesAvailable,
                             std::uint64_t& totalBytes, std::uint64_t& totalFreeBytes) override;
    bool GetVolumeInformationA(std::string_view root, std::uint32_t& serialNumber,
                               std::uint32_t& maximumComponentLength,
                               std::uint32_t& fileSystemFlags) override;
    void GlobalMemoryStatusEx(MemoryStatus& status) override;
    void GetSystemInfo(SystemInfoRecord& info) override;
    bool GetVersionExA(OsVersionInfo& info) override;
    int GetKeyboardType(int typeFlag) override;
    std::uint32_t GetTempPathA(std::uint32_t bufferLength, char* buffer) override;
    std::uint32_t GetSystemDirectoryA(char* buffer, std::uint32_t bufferLength) override;
    std::uint32_t GetWindowsDirectoryA(char* buffer, std::uint32_t bufferLength) override;
    bool GetComputerNameA(char* buffer, std::uint32_t& size) override;
    bool GetUserNameA(char* buffer, std::uint32_t& size) override;
    std::int64_t DiskSpaceFree() override;
    bool CurrentDirectory(std::string& path) override;
    bool ChangeDrive(std::string_view drive) override;
    bool ChangeDirectory(std::string_view path) override;
    bool ListVolumeLabel(std::string_view root, std::uint32_t attributes,
                         std::string& label) override;
    int AnsiCode(char32_t character) override;
    float SecondsSinceMidnight() override;

  private:
    // The drives of this report, taken first if none was; nullptr without a mount table.
    const DriveSnapshot* ReportDrives();

    // The mount answering for a drive root; nullptr when it is none.
    const MountEntry* Drive(std::string_view root);

    // What the probe found of a drive in this report; nullptr when it did not answer.
    const VolumeFacts* FactsOf(const MountEntry& drive) const;
    // The same of the drive at a root; nullptr also when the root is no drive's.
    const VolumeFacts* FactsAt(std::string_view root);

    // Asks the probe about the drives of the mount table, and keeps them and its answers as the
    // report's. Without a table, the report has no drives.
    void TakeReport(const std::vector<MountEntry>* drives);

    MountTable mountTable_;
    // The report's answers of the probe, by mount point.
    DeadlineProbes<VolumeProbes> probes_;
    bool reportTaken_ = false;
    std::optional<DriveSnapshot> drives_;
    std::unordered_map<std::string, std::uint32_t> driveTypes_;
    // The temporary directory that TMPDIR named when the report was taken, and whether the probe
    // found a directory there.
    std::optional<std::string> reportTempDirectory_;
    bool reportTempIsDirectory_ = false;
};

}  // namespace keyloom::posix
