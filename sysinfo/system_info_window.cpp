#include "sysinfo/system_info_window.h"

#include <string_view>

#include "sysinfo/drive_list.h"
#include "toolkit/text.h"

namespace keyloom {
namespace {

using namespace toolkit;

constexpr ControlLayout kControls[] = {
    {.name = "Text1",
     .kind = ControlKind::ReportBox,
     .left = 0,
     .top = 0,
     .width = 7980,
     .height = 6270,
     .text = "Text1",
     .font = {.face = "MS Sans Serif", .points = 9.75},
     .foreColour = 0x00000000,
     .backColour = 0x00E0E0E0,
     .tabIndex = 0,
     .accessibleName = "System information report"},
};

constexpr WindowLayout kLayout = {
    .name = "frmSystemInfo",
    .caption = "System Information",
    .clientWidth = 7980,
    .clientHeight = 6270,
    .backColour = 0x00000000,
    .frame = Frame::FixedToolWindow,
    .placement = Placement::Stored,
    .left = 975,
    .top = 990,
    .icon = Picture::SystemInfoIcon,
    .controls = kControls,
};

}  // namespace

frmSystemInfo::frmSystemInfo(Application& application, Platform& platform)
    : Form(application, kLayout), platform_(platform) {}

frmSystemInfo::~frmSystemInfo() = default;

System& frmSystemInfo::Queries() {
    if (!system_) {
        system_ = std::make_unique<System>(platform_);
    }
    return *system_;
}

void frmSystemInfo::AppendLine(std::string_view label, std::string_view value) {
    report_ += label;
    report_ += value;
    report_ += lineEnd_;
}

// The report is put together in order, each query made as its line is written, and handed to
// the text box whole: one text for the box to lay out, however many drives there are.
void frmSystemInfo::Form_Load() {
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

    SetText("Text1", Utf16(report_));
    report_.clear();
}

// One block per drive, in the order of the drive list; a drive whose size can't be read shows
// as a drive without a medium, and its label and serial number are not asked for.
void frmSystemInfo::Drives() {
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
