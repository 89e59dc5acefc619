#include <gtest/gtest.h>

#include "test_layout.h"
#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

class ControlsTest : public ::testing::Test {
  protected:
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    std::unique_ptr<Win32Window> window = Build(backend, kTestLayout, events);

    HWND Child(std::string_view name) const { return window->ControlHandle(name); }
};

TEST_F(ControlsTest, EachControlIsAChildWindowWhereTheLayoutPutsIt) {
    for (const ControlLayout& control : kTestControls) {
        SCOPED_TRACE(std::string(control.name));
        const HWND child = Child(control.name);
        if (control.kind == ControlKind::Shape) {
            // Painted by the window itself, below every child.
            EXPECT_EQ(child, nullptr);
            continue;
        }
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(GetParent(child), window->Handle());
        const RECT expected = PixelRect(control, window->Handle());
        const RECT actual = RectInParent(child);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        EXPECT_EQ(actual.right, expected.right);
        EXPECT_EQ(actual.bottom, expected.bottom);
    }
}

TEST_F(ControlsTest, ControlsAreTheClassicWindowClasses) {
    const std::pair<const char*, const wchar_t*> kClasses[] = {{"Label1", L"Static"},
                                                               {"txtInput1", L"Edit"},
                                                               {"cmdOK", L"Button"},
                                                               {"txtReport", L"Edit"},
                                                               {"imgIcon", L"Static"}};
    for (const auto& [name, className] : kClasses) {
        wchar_t actual[64] = {};
        GetClassNameW(Child(name), actual, 64);
        EXPECT_EQ(_wcsicmp(actual, className), 0) << name;
    }
}

TEST(LabelledBoxTest, TheLabelOfABoxIsTheChildJustBeforeIt) {
    // Tab order alone would make the box first and its label last.
    constexpr ControlLayout controls[] = {
        {.name = "txtName",
         .kind = ControlKind::TextBox,
         .width = 900,
         .height = 285,
         .tabIndex = 0},
        {.name = "cmdOK",
         .kind = ControlKind::Button,
         .width = 900,
         .height = 285,
         .text = "OK",
         .tabIndex = 1},
        {.name = "lblName",
         .kind = ControlKind::Label,
         .width = 900,
         .height = 255,
         .text = "Name:",
         .tabIndex = 2,
         .labelFor = "txtName"},
    };
    const WindowLayout layout = {
        .name = "frmLabelled", .clientWidth = 2000, .clientHeight = 2000, .controls = controls};
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    EXPECT_EQ(GetWindow(window->ControlHandle("txtName"), GW_HWNDPREV),
              window->ControlHandle("lblName"));
    EXPECT_EQ(GetWindow(window->ControlHandle("txtName"), GW_HWNDNEXT),
              window->ControlHandle("cmdOK"));
}

// What the port reads and writes is what the controls themselves hold, a report's line ends
// the edit control's CR LF.
TEST_F(ControlsTest, TextsAreTheNativeControlsTexts) {
    EXPECT_EQ(window->Text("txtInput1"), u"");
    EXPECT_EQ(window->Text("txtReport"), u"first line\r\nsecond line");
    const std::pair<const char*, std::u16string> kTexts[] = {
        {"Label1", u"Name & more"},
        {"txtInput1", u"Zoë Ångström"},
        {"lblResult", u"ab12-CD34"},
        {"cmdOK", u"Go"},
        {"txtReport", u"one\r\ntwo\r\n\U0001F511"},
    };
    for (const auto& [name, text] : kTexts) {
        window->SetText(name, text);
        EXPECT_EQ(window->Text(name), text) << name;
        EXPECT_EQ(WindowText(Child(name)), std::wstring(text.begin(), text.end())) << name;
    }
}

TEST_F(ControlsTest, ReportBreaksBareLineFeedsIntoTheEditControlsLines) {
    window->SetText("txtReport", u"one\ntwo\nthree");
    EXPECT_EQ(SendMessageW(Child("txtReport"), EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(ControlsTest, ReportBoxIsReadOnlyMultiLineWithAVerticalScrollBarOnly) {
    const HWND report = Child("txtReport");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(report, GWL_STYLE));
    EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | WS_VSCROLL),
              static_cast<DWORD>(ES_MULTILINE | ES_READONLY | WS_VSCROLL));
    EXPECT_EQ(style & (WS_HSCROLL | ES_AUTOHSCROLL), 0u);
    EXPECT_TRUE(style & WS_TABSTOP);

    // Typing changes nothing, but the text is still selectable.
    SendMessageW(report, WM_CHAR, L'x', 0);
    EXPECT_EQ(window->Text("txtReport"), u"first line\r\nsecond line");
    SendMessageW(report, EM_SETSEL, 0, 5);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(end - start, 5u);
}

TEST_F(ControlsTest, ReportWrapsALongLineInsteadOfScrollingSideways) {
    std::u16string line;
    for (int i = 0; i < 60; ++i) {
        line += u"word ";
    }
    window->SetText("txtReport", line);
    EXPECT_GT(SendMessageW(Child("txtReport"), EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(ControlsTest, TextBoxIsSingleLineAndEditable) {
    const HWND edit = Child("txtInput1");
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY), 0u);
    SendMessageW(edit, WM_CHAR, L'Q', 0);
    EXPECT_EQ(window->Text("txtInput1"), u"Q");
}

TEST_F(ControlsTest, LabelStylesFollowAlignmentAndBorder) {
    const auto plain = static_cast<DWORD>(GetWindowLongPtrW(Child("Label1"), GWL_STYLE));
    const auto result = static_cast<DWORD>(GetWindowLongPtrW(Child("lblResult"), GWL_STYLE));
    EXPECT_EQ(plain & SS_TYPEMASK, static_cast<DWORD>(SS_LEFTNOWORDWRAP));
    EXPECT_EQ(plain & WS_BORDER, 0u);
    EXPECT_EQ(result & SS_TYPEMASK, static_cast<DWORD>(SS_CENTER));
    EXPECT_EQ(result & WS_BORDER, static_cast<DWORD>(WS_BORDER));
}

TEST_F(ControlsTest, FontsAreTheLayoutsAtTheWindowsDpi) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(Child("lblResult"), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW described{};
    GetObjectW(font, sizeof(described), &described);
    const int dpi = DotsPerInch(window->Handle());
    EXPECT_EQ(described.lfHeight, -MulDiv(18, dpi, 72));
    EXPECT_EQ(described.lfWeight, FW_NORMAL);
    // The bitmap face where Windows has it drawn, its TrueType twin on a screen of more dpi.
    EXPECT_STREQ(described.lfFaceName, dpi > 120 ? L"Microsoft Sans Serif" : L"MS Sans Serif");
}

TEST_F(ControlsTest, LabelWithABackColourIsPaintedInIt) {
    const HWND label = Child("lblResult");
    HDC dc = GetDC(label);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window->Handle(), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(label)));
    LOGBRUSH described{};
    GetObjectW(brush, sizeof(described), &described);
    EXPECT_EQ(described.lbColor, RGB(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(GetBkColor(dc), RGB(0xFF, 0xFF, 0xC0));
    ReleaseDC(label, dc);
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing

namespace keyloom::toolkit::win32::testing {
namespace {

// Windows tells a per-monitor aware window of a new screen's dpi; the sizes in twips hold.
TEST_F(ControlsTest, ANewDpiScalesTheClientAreaControlsAndFonts) {
    constexpr int kDpi = 192;
    RECT suggested{40, 50, 900, 800};
    SendMessageW(window->Handle(), WM_DPICHANGED, MAKEWPARAM(kDpi, kDpi),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT client;
    GetClientRect(window->Handle(), &client);
    EXPECT_EQ(client.right, TwipsToPixels(kTestLayout.clientWidth, kDpi));
    EXPECT_EQ(client.bottom, TwipsToPixels(kTestLayout.clientHeight, kDpi));
    RECT frame;
    GetWindowRect(window->Handle(), &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 50);

    const ControlLayout& button = TestControl("cmdOK");
    const RECT place = RectInParent(Child(button.name));
    EXPECT_EQ(place.left, TwipsToPixels(button.left, kDpi));
    EXPECT_EQ(place.bottom, TwipsToPixels(button.top + button.height, kDpi));

    const auto font = reinterpret_cast<HFONT>(SendMessageW(Child("lblResult"), WM_GETFONT, 0, 0));
    LOGFONTW described{};
    GetObjectW(font, sizeof(described), &described);
    EXPECT_EQ(described.lfHeight, -MulDiv(18, kDpi, 72));
    EXPECT_STREQ(described.lfFaceName, L"Microsoft Sans Serif");
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing

namespace keyloom::toolkit::win32::testing {
namespace {

// What is on the screen, read back from the window after it has painted itself.
TEST_F(ControlsTest, ShapeIsARoundedRectangleFilledUnderTheControls) {
    window->Show();
    UpdateWindow(window->Handle());
    PumpPending();
    const RECT shape = PixelRect(TestControl("Shape1"), window->Handle());
    HDC dc = GetDC(window->Handle());
    const COLORREF centre =
        GetPixel(dc, (shape.left + shape.right) / 2, (shape.top + shape.bottom) / 2);
    // The bottom-left corner: the text box covers the top of the shape.
    const COLORREF corner = GetPixel(dc, shape.left + 1, shape.bottom - 2);
    const COLORREF outside = GetPixel(dc, shape.left - 3, (shape.top + shape.bottom) / 2);
    ReleaseDC(window->Handle(), dc);
    EXPECT_EQ(centre, RGB(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(corner, RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(outside, RGB(0xC0, 0xC0, 0xC0));
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing

namespace keyloom::toolkit::win32::testing {
namespace {

void Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

TEST(ReportBox, CtrlASelectsTheWholeReport) {
    constexpr ControlLayout controls[] = {
        {.name = "txtReport",
         .kind = ControlKind::ReportBox,
         .left = 120,
         .top = 120,
         .width = 3000,
         .height = 1500,
         .text = "line one\r\nline two\r\nline three",
         .tabIndex = 0},
    };
    const WindowLayout layout{
        .name = "frmInfo", .clientWidth = 3300, .clientHeight = 1800, .controls = controls};
    Win32Backend backend{kTestWords};
    RecordingEvents events;
    const auto window = Build(backend, layout, events);
    window->Show();
    const HWND report = window->ControlHandle("txtReport");
    PumpUntil([&] { return GetFocus() == report; });
    SendMessageW(report, EM_SETSEL, 0, 0);
    Key(VK_CONTROL, false);
    Key('A', false);
    Key('A', true);
    Key(VK_CONTROL, true);
    const auto length = static_cast<DWORD>(GetWindowTextLengthW(report));
    DWORD start = 1;
    DWORD end = 0;
    EXPECT_TRUE(PumpUntil([&] {
        SendMessageW(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return start == 0 && end == length;
    }));
    EXPECT_EQ(window->Text("txtReport"), u"line one\r\nline two\r\nline three");
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
