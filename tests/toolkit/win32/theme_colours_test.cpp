#include <gtest/gtest.h>

#include <array>

#include "test_layout.h"
#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

// The system colours a theme sets: window background, window text, button face, button text.
constexpr std::array<int, 4> kElements{COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                       COLOR_BTNTEXT};
using Theme = std::array<COLORREF, 4>;

// A light theme whose window text is not black, so that keeping it and replacing it differ;
// and a dark one as a dark desktop theme sets it.
constexpr Theme kLight{RGB(0xFF, 0xFF, 0xFF), RGB(0x20, 0x20, 0x60), RGB(0xF0, 0xF0, 0xF0),
                       RGB(0x20, 0x20, 0x60)};
constexpr Theme kDark{RGB(0x22, 0x20, 0x20), RGB(0xFF, 0xFF, 0xFF), RGB(0x42, 0x42, 0x45),
                      RGB(0xFF, 0xFF, 0xFF)};

void SetTheme(const Theme& theme) {
    ASSERT_TRUE(SetSysColors(kElements.size(), kElements.data(), theme.data()));
}

struct Painted {
    COLORREF text;
    COLORREF background;
};

// What the window tells a control to paint with, as Windows asks for it.
Painted PaintedWith(HWND window, HWND child, UINT message) {
    HDC dc = GetDC(child);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child)));
    LOGBRUSH described{};
    GetObjectW(brush, sizeof(described), &described);
    const Painted painted{GetTextColor(dc), described.lbColor};
    ReleaseDC(child, dc);
    return painted;
}

// Each test leaves the system's colours as it found them.
class ThemeColoursTest : public ::testing::Test {
  protected:
    ThemeColoursTest() {
        for (std::size_t i = 0; i < kElements.size(); ++i) {
            saved_[i] = GetSysColor(kElements[i]);
        }
    }
    ~ThemeColoursTest() override {
        SetSysColors(kElements.size(), kElements.data(), saved_.data());
    }

    struct Expected {
        COLORREF label;
        COLORREF password;
        COLORREF textBox;
    };

    void ExpectColours(const Win32Window& window, const Expected& expected, const Theme& theme) {
        const HWND handle = window.Handle();
        EXPECT_EQ(PaintedWith(handle, window.ControlHandle("Label1"), WM_CTLCOLORSTATIC).text,
                  expected.label);
        const Painted password =
            PaintedWith(handle, window.ControlHandle("lblResult"), WM_CTLCOLORSTATIC);
        EXPECT_EQ(password.text, expected.password);
        EXPECT_EQ(password.background, RGB(0xFF, 0xFF, 0xC0));
        // The text box keeps the system's look, the report box its layout's colours.
        const Painted box = PaintedWith(handle, window.ControlHandle("txtInput1"), WM_CTLCOLOREDIT);
        EXPECT_EQ(box.text, expected.textBox);
        EXPECT_EQ(box.background, theme[0]);
        const Painted report =
            PaintedWith(handle, window.ControlHandle("txtReport"), WM_CTLCOLORSTATIC);
        EXPECT_EQ(report.text, RGB(0, 0, 0));
        EXPECT_EQ(report.background, RGB(0xE0, 0xE0, 0xE0));
    }

    // The shape's outline where it meets the window's background, half-way down its left edge.
    COLORREF OutlineOnScreen(const Win32Window& window) {
        UpdateWindow(window.Handle());
        PumpPending();
        const RECT shape = PixelRect(TestControl("Shape1"), window.Handle());
        HDC dc = GetDC(window.Handle());
        const COLORREF outline = GetPixel(dc, shape.left, (shape.top + shape.bottom) / 2);
        ReleaseDC(window.Handle(), dc);
        return outline;
    }

    Win32Backend backend{kTestWords};
    RecordingEvents events;

  private:
    Theme saved_{};
};

TEST_F(ThemeColoursTest, ALightThemesTextIsKeptAndADarkOnesIsBlackOnTheLightBackgrounds) {
    const struct {
        const char* name;
        Theme theme;
        Expected expected;
    } cases[] = {
        {"light", kLight, {RGB(0x20, 0x20, 0x60), RGB(0x20, 0x20, 0x60), RGB(0x20, 0x20, 0x60)}},
        {"dark", kDark, {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetTheme(c.theme);
        const auto window = Build(backend, kTestLayout, events);
        window->Show();
        ExpectColours(*window, c.expected, c.theme);
        EXPECT_EQ(OutlineOnScreen(*window), c.expected.label);
    }
}

TEST_F(ThemeColoursTest, AnOpenWindowFollowsTheSystemsColoursWhenTheyChange) {
    SetTheme(kLight);
    const auto window = Build(backend, kTestLayout, events);
    window->Show();
    EXPECT_EQ(OutlineOnScreen(*window), RGB(0x20, 0x20, 0x60));
    // Windows tells every top-level window of the change.
    SetTheme(kDark);
    ExpectColours(*window, {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0xFF, 0xFF, 0xFF)}, kDark);
    EXPECT_EQ(OutlineOnScreen(*window), RGB(0, 0, 0));
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
