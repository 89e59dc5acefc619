#pragma once

#include <string>
#include <string_view>

#include "toolkit/layout.h"
#include "toolkit/program_fault.h"

namespace keyloom::toolkit::win32::testing {

// One window with a control of each kind the Win32 control and colour tests look at: a label,
// a text box, a filled and bordered label with a font of its own, a button, a report box with
// colours of its own, an image, and a shape that the text box partly covers.
inline constexpr ControlLayout kTestControls[] = {
    {.name = "Label1",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 120,
     .width = 4455,
     .height = 255,
     .text = "Enter your name:",
     .tabIndex = 0},
    {.name = "txtInput1",
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 360,
     .width = 4455,
     .height = 285,
     .tabIndex = 1},
    {.name = "lblResult",
     .kind = ControlKind::Label,
     .left = 120,
     .top = 1800,
     .width = 4455,
     .height = 495,
     .text = "31415926",
     .font = {.face = "MS Sans Serif", .points = 18},
     .backColour = 0x00C0FFFF,
     .alignment = Alignment::Centre,
     .border = true,
     .tabIndex = 4},
    {.name = "cmdOK",
     .kind = ControlKind::Button,
     .left = 3240,
     .top = 1320,
     .width = 975,
     .height = 255,
     .text = "OK",
     .tabIndex = 5},
    {.name = "txtReport",
     .kind = ControlKind::ReportBox,
     .left = 75,
     .top = 2400,
     .width = 4500,
     .height = 1500,
     .text = "first line\r\nsecond line",
     .foreColour = 0x00000000,
     .backColour = 0x00E0E0E0,
     .tabIndex = 6},
    {.name = "imgIcon",
     .kind = ControlKind::Image,
     .left = 3800,
     .top = 120,
     .width = 480,
     .height = 480,
     .picture = &res::kApplicationIcon},
    {.name = "Shape1",
     .kind = ControlKind::Shape,
     .left = 3120,
     .top = 360,
     .width = 1230,
     .height = 1335,
     .backColour = 0x00C0FFFF},
};

inline constexpr WindowLayout kTestLayout = {
    .name = "frmControls",
    .caption = "Controls",
    .clientWidth = 4680,
    .clientHeight = 4000,
    .backColour = 0x00C0C0C0,
    .controls = kTestControls,
};

// The row of kTestControls of that name; a test that asks for another is at fault.
constexpr const ControlLayout& TestControl(std::string_view name) {
    for (const ControlLayout& control : kTestControls) {
        if (control.name == name) {
            return control;
        }
    }
    throw ProgramFault("no test control " + std::string(name));
}

}  // namespace keyloom::toolkit::win32::testing
