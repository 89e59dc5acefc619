#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "win32_test_support.h"

namespace keyloom::toolkit::win32::testing {
namespace {

using namespace std::chrono_literals;

// Holds the clipboard open on a thread of its own, as a clipboard manager in another program
// does, from its construction until Release or `holdFor` has passed.
class ClipboardHolder {
  public:
    explicit ClipboardHolder(DWORD holdFor) : holdFor_(holdFor) {
        held_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
        WaitForSingleObject(held_, 5000);
    }
    ~ClipboardHolder() {
        Release();
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        CloseHandle(release_);
        CloseHandle(held_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Opened() const { return opened_; }
    void Release() { SetEvent(release_); }

  private:
    static DWORD WINAPI Hold(void* parameter) {
        auto* self = static_cast<ClipboardHolder*>(parameter);
        self->opened_ = OpenClipboard(nullptr) != FALSE;
        SetEvent(self->held_);
        WaitForSingleObject(self->release_, self->holdFor_);
        if (self->opened_) {
            CloseClipboard();
        }
        return 0;
    }

    DWORD holdFor_;
    HANDLE held_ = nullptr;
    HANDLE release_ = nullptr;
    HANDLE thread_ = nullptr;
    bool opened_ = false;
};

// Asked without opening the clipboard, which the holder may have open.
bool ClipboardHoldsText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

bool EmptyTheClipboard() {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    CloseClipboard();
    return true;
}

void PumpFor(DWORD milliseconds) {
    const ULONGLONG until = GetTickCount64() + milliseconds;
    PumpUntil([until] { return GetTickCount64() >= until; });
}

int beeps = 0;
BOOL WINAPI CountBeep(UINT) {
    ++beeps;
    return TRUE;
}

// A copy while another program holds the clipboard waits for it a moment; a clipboard held
// for longer is told with a beep, never a copy that silently did not happen.
TEST(SecretClipboardHeldOpen, ACopyWaitsForTheClipboardOrBeeps) {
    const struct {
        const char* what;
        DWORD holdFor;  // milliseconds
        bool copied;
    } cases[] = {
        {"let go in a moment", 300, true},
        {"held on", INFINITE, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        WindowCalls calls;
        calls.MessageBeep = CountBeep;
        beeps = 0;
        ASSERT_TRUE(EmptyTheClipboard());
        Win32Backend backend(kTestWords, calls);
        {
            ClipboardHolder holder(row.holdFor);
            ASSERT_TRUE(holder.Opened());
            backend.CopySecret(u"102149qj", 1h);
        }
        EXPECT_EQ(ClipboardHoldsText(), row.copied);
        EXPECT_EQ(beeps, row.copied ? 0 : 1);
    }
}

TEST(SecretClipboardHeldOpen, TheTimedClearIsTriedAgainUntilTheClipboardIsFree) {
    Win32Backend backend{kTestWords};
    backend.CopySecret(u"102149qj", 100ms);
    ASSERT_TRUE(ClipboardHoldsText());
    {
        ClipboardHolder holder(INFINITE);
        ASSERT_TRUE(holder.Opened());
        // The clear comes due while the other program holds the clipboard.
        PumpFor(700);
        EXPECT_TRUE(ClipboardHoldsText());
    }
    EXPECT_TRUE(PumpUntil([] { return !ClipboardHoldsText(); }));
}

TEST(SecretClipboardHeldOpen, TheClearAtTheEndWaitsForTheClipboard) {
    std::optional<ClipboardHolder> holder;
    {
        Win32Backend backend{kTestWords};
        backend.CopySecret(u"102149qj", 1h);
        ASSERT_TRUE(ClipboardHoldsText());
        // Held when the toolkit ends, and let go a moment later.
        holder.emplace(300);
        ASSERT_TRUE(holder->Opened());
    }
    EXPECT_FALSE(ClipboardHoldsText());
}

}  // namespace
}  // namespace keyloom::toolkit::win32::testing
