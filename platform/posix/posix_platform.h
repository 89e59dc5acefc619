#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/posix/mounts/mount_table.h"
#include "platform/posix/volume/volume_identity.h"
#include "platform/posix/volume/volume_probes.h"

namespace keyloom::posix {

// The platform of Linux and similar systems. Every answer is read from the running system when
// it is asked for; where the system has nothing that the Win32 query stands for, the query
// fails the way Win32 signals failure. A drive root is a mount point.
//
// The drives come from one reading of the mount table, which BeginReport takes anew when the
// kernel says the table changed (before the first BeginReport, the first drive query takes it).
// The queries about the drives answer from that reading until the next BeginReport, so that a
// report describes the drives it listed, at no look at the table per query; what is learned of
// each drive's kind is kept as long as the reading. A drive's label and serial come from one look
// at its identity per report. Drives of served file systems (network and FUSE) are asked from
// child processes, all of them together, the first time one of them is asked about in a report,
// and answer from that until the next BeginReport; one that does not answer by the deadline
// reads as a drive without a medium.
class PosixPlatform final : public Platform {
  public:
    PosixPlatform();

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
    // The mount answering for a drive root; nullptr when it is none.
    const MountEntry* Drive(std::string_view root);

    // The reading that the drive queries answer from: the latest one the mount table took, read
    // first if it never was.
    const DriveSnapshot* CurrentReading();

    // Makes drives the reading that the drive queries answer from. When it is another reading than
    // the one they answered from, all that was learned of the older one's drives (their kinds,
    // identities and probes) is forgotten, since a mount point may now hold another volume.
    const DriveSnapshot* SwitchToReading(const DriveSnapshot* drives);

    // Forgets the identities and probe answers of the report before, so that they are asked again.
    void ForgetVolumes();

    // The label and UUID of a drive's volume, looked up once per report.
    const VolumeIdentity& IdentityOf(const MountEntry& drive);

    // What the probe of a served drive learned; empty when it did not answer.
    std::optional<ProbedVolume> AskServed(const MountEntry& drive);

    MountTable mountTable_;
    std::uint64_t readingGeneration_ = 0;  // of the reading the drive queries answer from
    std::unordered_map<std::string, std::uint32_t> driveTypes_;
    std::unordered_map<std::string, VolumeIdentity> identities_;
    std::vector<std::string> servedRoots_;
    VolumeProbes probes_;
};

}  // namespace keyloom::posix
