#include "app/about_window.h"

#include "app/product.h"
#include "sysinfo/system_info_window.h"

namespace keyloom {
namespace {

using namespace toolkit;

constexpr Font kTitleFont = {.face = "MS Sans Serif", .points = 24};

constexpr ControlLayout kControls[] = {
    {.name = "lblTitle1",
     .kind = ControlKind::Label,
     .left = 240,
     .top = 0,
     .width = 2175,
     .height = 495,
     .text = kTitleFirstPart,
     .font = kTitleFont,
     .tabIndex = 3,
     .accessibleName = kProductName},
    {.name = "lblTitle2",
     .kind = ControlKind::Label,
     .left = 1560,
     .top = 360,
     .width = 2415,
     .height = 495,
     .text = kTitleSecondPart,
     .font = kTitleFont,
     .tabIndex = 2,
     .decorative = true},
    {.name = "Image1",
     .kind = ControlKind::Image,
     .left = 240,
     .top = 600,
     .width = 1215,
     .height = 1455,
     .picture = &res::kApplicationIcon,
     .decorative = true},
    {.name = "lblAuthor",
     .kind = ControlKind::Label,
     .left = 1920,
     .top = 1200,
     .width = 2175,
     .height = 255,
     .text = kAuthorLine,
     .alignment = Alignment::Right,
     .tabIndex = 1},
    {.name = "lblAssist",
     .kind = ControlKind::Label,
     .left = 1680,
     .top = 1440,
     .width = 2415,
     .height = 255,
     .text = kCreditLine,
     .alignment = Alignment::Right,
     .tabIndex = 4},
    {.name = "lblCopyright",
     .kind = ControlKind::Label,
     .left = 1920,
     .top = 1680,
     .width = 2175,
     .height = 255,
     .text = kCopyrightLine,
     .alignment = Alignment::Right,
     .tabIndex = 0},
    {.name = "cmdSystemInfo",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 2040,
     .width = 1815,
     .height = 255,
     .text = "System Info",
     .tabIndex = 5},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 2040,
     .top = 2040,
     .width = 1935,
     .height = 255,
     .text = "OK",
     .tabIndex = 6},
};

constexpr WindowLayout kLayout = {
    .name = "frmAbout",
    .caption = "About",
    .clientWidth = 4170,
    .clientHeight = 2340,
    .backColour = kLightGrey,
    .frame = Frame::FixedToolWindow,
    .placement = Placement::SystemDefault,
    .controls = kControls,
};

}  // namespace

frmAbout::frmAbout(Application& application) : Form(application, kLayout) {
    On("cmdOK", [this] { cmdOK_Click(); });
    On("cmdSystemInfo", [this] { cmdSystemInfo_Click(); });
}

void frmAbout::cmdOK_Click() {
    Unload();
}

void frmAbout::cmdSystemInfo_Click() {
    application.Show<frmSystemInfo>();
}

}  // namespace keyloom
