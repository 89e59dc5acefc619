#pragma once

#include <string_view>

namespace keyloom {

// What gives a line of the report's machine part its value: one answer of the System queries,
// or nothing, for a blank line.
enum class MachineAnswer {
    SystemName,        // WinVer's name
    SystemVersion,     // WinVer's numbers, "major.minor"
    UserName,          // UserName
    WindowsDirectory,  // WinDir
    SystemDirectory,   // SystemDir
    TempDirectory,     // TempDir
    KeyboardType,      // KeyboardType
    FunctionKeys,      // FunctionKeys
    ComputerName,      // ComputerName
    ProcessorCount,    // SystemInfo's number of processors
    ProcessorMask,     // SystemInfo's mask of the system's processors
    ProcessorType,     // SystemInfo's name of the processor
    TotalRam,          // FreeMemory's total, "N Kb"
    FreeRam,           // FreeMemory's free memory, "N Kb"
    RamUsed,           // FreeMemory's per cent in use, "N %"
    // Drives' count of each type
    RemovableDrives,
    FixedDrives,
    CdRomDrives,
    RamDrives,
    NetworkDrives,
    None,  // a blank line
};

// What gives a line of a drive's block its value, for the drive of the block.
enum class DriveAnswer {
    Root,          // the drive's root, "C:\ :"
    DriveType,     // DriveType
    TotalSpace,    // DriveInfo's total, grouped, "N Bytes"; "No disk loaded" without a medium
    FreeSpace,     // DriveInfo's free bytes, grouped, "N Bytes"; "-" without a medium
    VolumeLabel,   // VolumeLabel; "-" without a medium
    SerialNumber,  // SerialNumber; "-" without a medium
    None,          // a blank line
};

// A line of the report: its label, and what gives the value written after it.
template <typename Answer>
struct ReportLine {
    std::string_view label;
    Answer answer;
};

// The report's lines, in their order: the machine's lines, then the block of lines for each
// drive in the order of the drive list. Every line ends with CR LF.
inline constexpr ReportLine<MachineAnswer> kMachineLines[] = {
    {"Operating System     = ", MachineAnswer::SystemName},
    {"Windows version      = ", MachineAnswer::SystemVersion},
    {"User name            = ", MachineAnswer::UserName},
    {"Windows Directory    = ", MachineAnswer::WindowsDirectory},
    {"System Directory     = ", MachineAnswer::SystemDirectory},
    {"Temp Directory       = ", MachineAnswer::TempDirectory},
    {"Keyboard Type        = ", MachineAnswer::KeyboardType},
    {"Functionkeys         = ", MachineAnswer::FunctionKeys},
    {"Computername         = ", MachineAnswer::ComputerName},
    {"Number of Processors = ", MachineAnswer::ProcessorCount},
    {"Active Processor     = #", MachineAnswer::ProcessorMask},
    {"Processor Type       = ", MachineAnswer::ProcessorType},
    {"Total RAM            = ", MachineAnswer::TotalRam},
    {"Free RAM             = ", MachineAnswer::FreeRam},
    {"RAM used             = ", MachineAnswer::RamUsed},
    {"", MachineAnswer::None},
    {"Removable drives     = ", MachineAnswer::RemovableDrives},
    {"Fixed drives         = ", MachineAnswer::FixedDrives},
    {"CD-ROM drives        = ", MachineAnswer::CdRomDrives},
    {"RAM drives           = ", MachineAnswer::RamDrives},
    {"Network drives       = ", MachineAnswer::NetworkDrives},
};

inline constexpr ReportLine<DriveAnswer> kDriveBlockLines[] = {
    {"", DriveAnswer::None},
    {"Disk ", DriveAnswer::Root},
    {"Drive Type        = ", DriveAnswer::DriveType},
    {"Total disk space  = ", DriveAnswer::TotalSpace},
    {"Free disk space   = ", DriveAnswer::FreeSpace},
    {"Volumelabel       = ", DriveAnswer::VolumeLabel},
    {"Serial Number     = ", DriveAnswer::SerialNumber},
};

}  // namespace keyloom
