#include "app/main_window.h"

#include <variant>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/product.h"
#include "derive/derivation.h"
#include "text/conversions.h"

namespace keyloom {
namespace {

using namespace toolkit;

constexpr ControlLayout kControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 4455,
     .height = 255,
     .text = kNameLabel,
     .tabIndex = 0,
     .labelFor = "txtInput1"},
    {.name = "txtInput1",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 360,
     .width = 4455,
     .height = 285,
     .tabIndex = 1},
    {.name = "Label2",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 720,
     .width = 4455,
     .height = 255,
     .text = kTelephoneNumberLabel,
     .tabIndex = 2,
     .labelFor = "txtInput2"},
    {.name = "txtInput2",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 960,
     .width = 4455,
     .height = 285,
     .tabIndex = 3},
    {.name = "lblResult",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 1800,
     .width = 4455,
     .height = 495,
     .font = {.face = "MS Sans Serif", .points = 18},
     .foreColour = kWindowTextColour,
     .backColour = kLightYellow,
     .alignment = Alignment::Centre,
     .border = true,
     .tabIndex = 4,
     .accessibleDescription = "Password",
     // As password tools do: long enough to paste it, not for it to linger.
     .clipboardSeconds = 30},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 3240,
     .top = 1320,
     .width = 975,
     .height = 255,
     .text = "OK",
     .tabIndex = 5},
    {.name = "cmdMenu",
     .kind = ControlKind::Button,
     .left = 120,
     .top = 2400,
     .width = 975,
     .height = 255,
     .text = "Menu",
     .tabIndex = 6},
    {.name = "Shape1",
     .kind = ControlKind::Shape,
     .left = 3120,
     .top = 360,
     .width = 1230,
     .height = 1335,
     .backColour = kLightYellow,
     .decorative = true},
};

constexpr MenuEntryLayout kMenu[] = {
    {"mnuAbout", "About"},
    {"mnuHelp", "Help"},
    {"mnusep", "-"},
    {"mnuExit", "Exit"},
};

constexpr WindowLayout kLayout = {
    .name = "frmKeyloom",
    .caption = kProductName,
    .clientWidth = 4680,
    .clientHeight = 2730,
    .backColour = kLightGrey,
    .frame = Frame::FixedToolWindow,
    .placement = Placement::SystemDefault,
    .showInTaskbar = true,
    .icon = &res::kApplicationIcon,
    .controls = kControls,
    .menuName = "mnu",
    .menu = kMenu,
};

// The menu opens this far above the Menu button's top edge.
constexpr Twips kMenuRise = 980;

}  // namespace

frmKeyloom::frmKeyloom(Application& application, Platform& platform, RandomGenerator& generator)
    : Form(application, kLayout), platform_(platform), generator_(generator) {
    On("cmdOK", [this] { cmdOK_Click(); });
    On("cmdMenu", [this] { cmdMenu_Click(); });
    On("mnuAbout", [this] { mnuAbout_Click(); });
    On("mnuHelp", [this] { mnuHelp_Click(); });
    On("mnuExit", [this] { mnuExit_Click(); });
}

void frmKeyloom::cmdOK_Click() {
    const Derivation derivation =
        DerivePassword(Text("txtInput1"), Text("txtInput2"), platform_, generator_);
    if (const auto* missing = std::get_if<MissingInput>(&derivation)) {
        application.ShowMessage(text::Utf16(MessageText(*missing)));
        return;
    }
    SetText("lblResult", text::Utf16(std::get<Password>(derivation).text));
}

void frmKeyloom::cmdMenu_Click() {
    const ControlLayout& button = Control("cmdMenu");
    PopupMenu(button.left, button.top - kMenuRise);
}

void frmKeyloom::mnuAbout_Click() {
    application.Show<frmAbout>();
}

void frmKeyloom::mnuHelp_Click() {
    application.Show<frmHelp>();
}

void frmKeyloom::mnuExit_Click() {
    application.End();
}

}  // namespace keyloom
