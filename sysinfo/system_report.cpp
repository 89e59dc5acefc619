#include "sysinfo/system_report.h"

#include <string_view>
#include <utility>

#include "sysinfo/drive_list.h"

namespace keyloom {

System& SystemReport::Queries() {
    if (!system_) {
        system_ = std::make_unique<System>(platform_);
    }
    return *system_;
}

void SystemReport::AppendLine(std::string_view label, std::string_view value) {
    report_ += label;
    report_ += value;
    report_ += lineEnd_;
}

// The report is put together in order, each query made as its line is written.
std::string SystemReport::Build() {
    lineEnd_ = "\r\n";
    intRemovable_ = 0;
    intNotRemovable_ = 0;
    intCD_ = 0;
    intRAM_ = 0;
    intNetwork_ = 0;

    System& system = Queries();
    system.FreeMemory(btePercentUsed_, lngTotalRam_, lngFreeRam_);
    system.SystemInfo(strProcessor_, lngNumOfProcessors_, lngActiveProcessor_);
    system.Drives(intRemovable_, intNotRemovable_, intCD_, intRAM_, intNetwork_);
    system.WinVer(intMajor_, intMinor_, strPlatform_);

    report_.clear();
    AppendLine("Operating System     = ", strPlatform_);
    AppendLine("Windows version      = ",
               std::to_string(intMajor_) + "." + std::to_string(intMinor_));
    AppendLine("User name            = ", system.UserName());
    AppendLine("Windows Directory    = ", system.WinDir());
    AppendLine("System Directory     = ", system.SystemDir());
    AppendLine("Temp Directory       = ", system.TempDir());
    AppendLine("Keyboard Type        = ", system.KeyboardType());
    AppendLine("Functionkeys         = ", std::to_string(int{system.FunctionKeys()}));
    AppendLine("Computername         = ", system.ComputerName());
    AppendLine("Number of Processors = ", std::to_string(lngNumOfProcessors_));
    AppendLine("Active Processor     = #", std::to_string(lngActiveProcessor_));
    AppendLine("Processor Type       = ", strProcessor_);
    AppendLine("Total RAM            = ", std::to_string(lngTotalRam_) + " Kb");
    AppendLine("Free RAM             = ", std::to_string(lngFreeRam_) + " Kb");
    AppendLine("RAM used             = ", std::to_string(int{btePercentUsed_}) + " %" + lineEnd_);
    AppendLine("Removable drives     = ", std::to_string(intRemovable_));
    AppendLine("Fixed drives         = ", std::to_string(intNotRemovable_));
    AppendLine("CD-ROM drives        = ", std::to_string(intCD_));
    AppendLine("RAM drives           = ", std::to_string(intRAM_));
    AppendLine("Network drives       = ", std::to_string(intNetwork_));
    Drives();

    return std::exchange(report_, {});
}

// One block per drive, in the order of the drive list; a drive whose size can't be read shows
// as a drive without a medium, and its label and serial number are not asked for.
void SystemReport::Drives() {
    System& system = Queries();
    for (const std::string& root : DriveRoots(platform_)) {
        currentRoot_ = root;
        system.DriveInfo(currentRoot_, lngTotalSpace_, lngFreeSpace_);
        report_ += lineEnd_;
        AppendLine("Disk ", currentRoot_ + " :");
        AppendLine("Drive Type        = ", system.DriveType(currentRoot_));
        if (lngTotalSpace_ != 0) {
            AppendLine("Total disk space  = ", System::PutPoints(lngTotalSpace_) + " Bytes");
            AppendLine("Free disk space   = ", System::PutPoints(lngFreeSpace_) + " Bytes");
            AppendLine("Volumelabel       = ", system.VolumeLabel(currentRoot_));
            AppendLine("Serial Number     = ", system.SerialNumber(currentRoot_));
        } else {
            AppendLine("Total disk space  = ", "No disk loaded");
            AppendLine("Free disk space   = ", "-");
            AppendLine("Volumelabel       = ", "-");
            AppendLine("Serial Number     = ", "-");
        }
    }
}

}  // namespace keyloom
