#include "sysinfo/system_info_window.h"

#include <string_view>

#include "text/conversions.h"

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
    .icon = &res::kSystemInfoIcon,
    .controls = kControls,
};

}  // namespace

frmSystemInfo::frmSystemInfo(Application& application, Platform& platform)
    : Form(application, kLayout), report_(platform) {}

frmSystemInfo::~frmSystemInfo() = default;

// The report is handed to the text box whole: one text for the box to lay out, however many
// drives there are.
void frmSystemInfo::Form_Load() {
    SetText("Text1", text::Utf16(report_.Build()));
}

}  // namespace keyloom
