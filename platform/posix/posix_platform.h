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
// The drives come from one reading of the mount table, kept until the kernel says it changed,
// and what is learned of each drive's kind is kept with it. The drive list looks whether the
// table changed; the queries about one drive answer from the reading that the last list came
// from, so that a report describes the drives it listed, at no look at the table per query.
// A drive's label and serial come from one look at its identity per walk over the drives. Drives of
// served file systems (network and FUSE) are asked from child processes, all of them together, the
// first time one of them is asked about after the drive list was read, and answer from that until
// the list is read again; one that does not answer by the deadline reads as a drive without a
// medium.
class PosixPlatform final : public Platform {
  public:
    PosixPlatform();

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

    // The drives of a reading of the mount table, with what was learned of an older reading
    // dropped.
    const DriveSnapshot* Known(const DriveSnapshot* drives);

    // The label and UUID of a drive's volume, looked up once per walk over the drives.
    const VolumeIdentity& IdentityOf(const MountEntry& drive);

    // What the probe of a served drive learned; empty when it did not answer.
    std::optional<ProbedVolume> AskServed(const MountEntry& drive);

    MountTable mountTable_;
    std::uint64_t knownGeneration_ = 0;
    std::unordered_map<std::string, std::uint32_t> driveTypes_;
    std::unordered_map<std::string, VolumeIdentity> identities_;
    std::vector<std::string> servedRoots_;
    VolumeProbes probes_;
};

}  // namespace keyloom::posix
