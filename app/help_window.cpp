#include "app/help_window.h"

#include "app/product.h"

namespace keyloom {
namespace {

using namespace toolkit;

constexpr ControlLayout kControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 3615,
     .height = 495,
     .text = kProductName,
     .font = {.face = "Arial", .points = 18},
     .foreColour = kBlue,
     .tabIndex = 0},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 600,
     .width = 4455,
     .height = 495,
     .text = "If you have any problems while running Keyloom or you have a bug to report "
             "please email the below address:",
     .wordWrap = true,
     .tabIndex = 1},
    {.name = "Label3",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 1200,
     .width = 3135,
     .height = 255,
     .text = kSupportAddress,
     .tabIndex = 2},
    {.name = "Label4",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 1560,
     .width = 3135,
     .height = 255,
     .text = "with KEYLOOMHELP as the subject.",
     .tabIndex = 3},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 3120,
     .top = 1920,
     .width = 1455,
     .height = 255,
     .text = "OK",
     .tabIndex = 4},
};

constexpr WindowLayout kLayout = {
    .name = "frmHelp",
    .caption = "Help",
    .clientWidth = 4680,
    .clientHeight = 2295,
    .backColour = kLightYellow,
    .frame = Frame::FixedToolWindow,
    .placement = Placement::SystemDefault,
    .controls = kControls,
};

}  // namespace

frmHelp::frmHelp(Application& application) : Form(application, kLayout) {
    On("cmdOK", [this] { cmdOK_Click(); });
}

void frmHelp::cmdOK_Click() {
    Unload();
}

}  // namespace keyloom
