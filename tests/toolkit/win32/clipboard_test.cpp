#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

using namespace std::chrono_literals;

// The clipboard's text, or nothing when it holds none.
std::optional<std::wstring> ClipboardText() {
    if (!OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = characters;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Puts text on the clipboard as another program would.
void CopyAsAnotherProgram(const wchar_t* text, HWND owner) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text, bytes);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

TEST(SecretClipboard, HoldsTheSecretOutOfTheHistoryUntilItsTimeIsUp) {
    Win32Backend backend;
    backend.CopySecret(u"102149qj", 100ms);
    EXPECT_EQ(ClipboardText(), L"102149qj");
    EXPECT_TRUE(IsClipboardFormatAvailable(
        RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")));
    EXPECT_TRUE(
        IsClipboardFormatAvailable(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory")));
    EXPECT_TRUE(PumpUntil([] { return !ClipboardText().has_value(); }));
}

TEST(SecretClipboard, WhatWasCopiedSinceStays) {
    Win32Backend backend;
    backend.CopySecret(u"102149qj", 100ms);
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    CopyAsAnotherProgram(L"copied since", other);
    const DWORD started = GetTickCount();
    PumpUntil([&] { return GetTickCount() - started > 400; });
    EXPECT_EQ(ClipboardText(), L"copied since");
    DestroyWindow(other);
}

TEST(SecretClipboard, TheSecretGoesWithTheToolkit) {
    {
        Win32Backend backend;
        backend.CopySecret(u"102149qj", 1h);
        EXPECT_EQ(ClipboardText(), L"102149qj");
    }
    EXPECT_FALSE(ClipboardText().has_value());
}

class CopyRequestTest : public ::testing::Test {
  protected:
    static constexpr ControlLayout kControls[] = {
        {.name = "txtName",
         .kind = ControlKind::TextBox,
         .width = 900,
         .height = 285,
         .tabIndex = 0},
        {.name = "cmdOK",
         .kind = ControlKind::Button,
         .top = 400,
         .width = 900,
         .height = 285,
         .text = "OK",
         .tabIndex = 1},
        {.name = "lblPlain",
         .kind = ControlKind::Label,
         .top = 800,
         .width = 900,
         .height = 255,
         .text = "not to copy"},
        {.name = "lblResult",
         .kind = ControlKind::Label,
         .top = 1200,
         .width = 900,
         .height = 255,
         .text = "102149qj",
         .clipboardSeconds = 30},
    };
    static constexpr WindowLayout kLayout = {
        .name = "frmCopy", .clientWidth = 2000, .clientHeight = 2000, .controls = kControls};

    void SetUp() override {
        window->Show();
        PumpPending();
    }

    // Right-clicks a control's middle as Windows reports it to the window, answering the menu
    // that may come up: its entry is chosen when it is enabled and `choose` holds.
    std::wstring RightClick(std::string_view control, bool choose) {
        const RECT place = PixelRect(*Layout(control), window->Handle());
        POINT point{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        ClientToScreen(window->Handle(), &point);
        std::wstring offered;
        // The menu's loop runs inside the message; a timer reaches into it.
        self = this;
        answer = [&, choose] {
            HWND menu = FindWindowW(L"#32768", nullptr);
            if (menu == nullptr) {
                return false;
            }
            HMENU handle = reinterpret_cast<HMENU>(SendMessageW(menu, MN_GETHMENU, 0, 0));
            wchar_t caption[32] = {};
            GetMenuStringW(handle, 0, caption, 32, MF_BYPOSITION);
            const bool enabled = (GetMenuState(handle, 0, MF_BYPOSITION) & MF_GRAYED) == 0;
            offered = std::wstring(caption) + (enabled ? L"" : L" (off)");
            if (choose && enabled) {
                // Down selects the entry, Enter chooses it.
                PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
            } else {
                PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            return true;
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerMenu);
        SendMessageW(window->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window->Handle()),
                     MAKELPARAM(point.x, point.y));
        KillTimer(nullptr, timer);
        answer = nullptr;
        return offered;
    }

    const ControlLayout* Layout(std::string_view name) const {
        for (const ControlLayout& control : kControls) {
            if (control.name == name) {
                return &control;
            }
        }
        return nullptr;
    }

    // A timer procedure: the convention of a Win32 callback, which a lambda does not have on
    // 32-bit Windows.
    static void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD) {
        if (self->answer && self->answer()) {
            self->answer = nullptr;
            KillTimer(nullptr, id);
        }
    }

    static inline CopyRequestTest* self = nullptr;

    Win32Backend backend;
    RecordingEvents events;
    std::unique_ptr<Win32Window> window = Build(backend, kLayout, events);
    std::function<bool()> answer;
};

TEST_F(CopyRequestTest, TheContextMenuOfACopyableLabelAsksForTheCopy) {
    EXPECT_EQ(RightClick("lblResult", true), L"Copy");
    EXPECT_EQ(events.Named("copy"), std::vector<std::string>{"lblResult"});
}

TEST_F(CopyRequestTest, AnEmptyLabelOffersNothingToCopy) {
    window->SetText("lblResult", u"");
    EXPECT_EQ(RightClick("lblResult", true), L"Copy (off)");
    EXPECT_TRUE(events.Named("copy").empty());
}

TEST_F(CopyRequestTest, OtherControlsHaveNoCopyMenu) {
    EXPECT_EQ(RightClick("lblPlain", true), L"");
    EXPECT_TRUE(events.Named("copy").empty());
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
