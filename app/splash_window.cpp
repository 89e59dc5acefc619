#include "app/splash_window.h"

#include "app/main_window.h"
#include "app/product.h"

namespace keyloom {
namespace {

using namespace toolkit;

constexpr Font kTitleFont = {.face = "MS Sans Serif", .points = 24};

constexpr ControlLayout kControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 2175,
     .height = 495,
     .text = kTitleFirstPart,
     .font = kTitleFont,
     .tabIndex = 0,
     .accessibleName = kProductName},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .left = 1440,
     .top = 480,
     .width = 2415,
     .height = 495,
     .text = kTitleSecondPart,
     .font = kTitleFont,
     .tabIndex = 1,
     .decorative = true},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .left = 1560,
     .top = 1560,
     .width = 2175,
     .height = 255,
     .text = kAuthorLine,
     .alignment = Alignment::Right,
     .tabIndex = 2},
    {.name = "Label4",
     .kind = ControlKind::Label,
     .left = 1560,
     .top = 1800,
     .width = 2175,
     .height = 255,
     .text = kCopyrightLine,
     .alignment = Alignment::Right,
     .tabIndex = 3},
    {.name = "Image1",
     .kind = ControlKind::Image,
     .left = 120,
     .top = 720,
     .width = 1215,
     .height = 1455,
     .picture = &res::kApplicationIcon,
     .decorative = true},
    {.name = "Timer1", .kind = ControlKind::Timer, .interval = 3000},
};

constexpr WindowLayout kLayout = {
    .name = "frmSplash",
    .clientWidth = 3885,
    .clientHeight = 2235,
    .backColour = kLightGrey,
    .frame = Frame::BorderOnly,
    .placement = Placement::CentreScreen,
    .controls = kControls,
};

}  // namespace

frmSplash::frmSplash(Application& application) : Form(application, kLayout) {
    On("Timer1", [this] { Timer1_Timer(); });
}

// The main window is shown first and the splash unloaded second, so the program always has a
// window open; unloading destroys the timer, so this runs once.
void frmSplash::Timer1_Timer() {
    application.Show<frmKeyloom>();
    Unload();
}

}  // namespace keyloom
