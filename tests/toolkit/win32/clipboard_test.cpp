#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <optional>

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
    Win32Backend backend{kTestWords};
    backend.CopySecret(u"102149qj", 100ms);
    EXPECT_EQ(ClipboardText(), L"102149qj");
    EXPECT_TRUE(IsClipboardFormatAvailable(
        RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")));
    EXPECT_TRUE(
        IsClipboardFormatAvailable(RegisterClipboardFormatW(L"CanIncludeInClipboardHistory")));
    EXPECT_TRUE(PumpUntil([] { return !ClipboardText().has_value(); }));
}

TEST(SecretClipboard, WhatWasCopiedSinceStays) {
    Win32Backend backend{kTestWords};
    backend.CopySecret(u"102149qj", 100ms);
    const HWND other =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    CopyAsAnotherProgram(L"copied since", other);
    const DWORD started = GetTickCount();
    PumpUntil([&] { return GetTickCount() - started > 400; });
    EXPECT_EQ(ClipboardText(), L"copied since");
    DestroyWindow(other);
}

// Each copy starts the keep time again: the time of an earlier copy, of the same secret too,
// takes nothing off it, and the shorter time of a later copy ends it sooner.
TEST(SecretClipboard, EachCopyStartsTheKeepTimeAgain) {
    Win32Backend backend{kTestWords};
    backend.CopySecret(u"102149qj", 100ms);
    backend.CopySecret(u"102149qj", 1h);
    const DWORD started = GetTickCount();
    PumpUntil([&] { return GetTickCount() - started > 400; });
    EXPECT_EQ(ClipboardText(), L"102149qj");
    backend.CopySecret(u"102149qj", 100ms);
    EXPECT_TRUE(PumpUntil([] { return !ClipboardText().has_value(); }));
}

TEST(SecretClipboard, TheSecretGoesWithTheToolkit) {
    {
        Win32Backend backend{kTestWords};
        backend.CopySecret(u"102149qj", 1h);
        EXPECT_EQ(ClipboardText(), L"102149qj");
    }
    EXPECT_FALSE(ClipboardText().has_value());
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
