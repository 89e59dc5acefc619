#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

using namespace std::chrono_literals;

// Another program on the same X display that takes the clipboard and then never answers, as a
// stopped clipboard tool does: it reads nothing from its connection until asked what it was
// sent.
class SilentClipboardOwner {
  public:
    SilentClipboardOwner() : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard_ = Atom("CLIPBOARD");
    }
    ~SilentClipboardOwner() { xcb_disconnect(connection_); }
    SilentClipboardOwner(const SilentClipboardOwner&) = delete;
    SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;

    bool Connected() const { return xcb_connection_has_error(connection_) == 0; }

    void TakeClipboard() {
        xcb_set_selection_owner(connection_, window_, clipboard_, XCB_CURRENT_TIME);
        Sync();
    }

    xcb_window_t Window() const { return window_; }

    xcb_window_t ClipboardOwner() const {
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
            xcb_get_selection_owner_reply(
                connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr),
            &std::free);
        return reply ? reply->owner : static_cast<xcb_window_t>(XCB_NONE);
    }

    // How many times another program asked for the clipboard's contents, counting every request
    // the server took before this call.
    int ContentRequests() {
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                ++requests_;
            }
            std::free(event);
        }
        return requests_;
    }

  private:
    xcb_atom_t Atom(std::string_view name) const {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()),
                                name.data()),
                nullptr),
            &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // A round trip: the server has handled everything sent before it.
    void Sync() {
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
    xcb_atom_t clipboard_ = XCB_ATOM_NONE;
    int requests_ = 0;
};

// Clearing the password asks nothing of a program that has copied something since: neither when
// its time is up nor when the toolkit ends. Asking would wait on that program, for five seconds
// with the window frozen when it does not answer.
class X11ClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs an X11 display";
        }
        ASSERT_TRUE(other.Connected());
        other.TakeClipboard();
    }

    // Copies the password as the user does, once Qt has handled what happened on the display
    // before: X takes a new owner only at a time after the clipboard's last change, and Qt knows
    // the time from the events it has handled. Whether the X server has the program as owner.
    bool CopyPassword(QtBackend& backend, std::chrono::milliseconds keepFor) {
        return WaitFor([&] {
            backend.CopySecret(u"102149qj", keepFor);
            const xcb_window_t owner = other.ClipboardOwner();
            return owner != XCB_NONE && owner != other.Window();
        });
    }

    SilentClipboardOwner other;
};

TEST_F(X11ClipboardTest, TheTimedClearLeavesAnotherProgramsCopyUnasked) {
    QtBackend backend{kTestWords};
    ASSERT_TRUE(CopyPassword(backend, 50ms));
    other.TakeClipboard();
    // Qt's timers fire in the order they fall due, so the clear has run once this one has.
    bool later = false;
    QTimer::singleShot(100ms, [&] { later = true; });
    ASSERT_TRUE(WaitFor([&] { return later; }));
    EXPECT_EQ(other.ContentRequests(), 0);
    EXPECT_EQ(other.ClipboardOwner(), other.Window());
}

TEST_F(X11ClipboardTest, TheClearAtTheEndLeavesAnotherProgramsCopyUnasked) {
    std::optional<QtBackend> backend(std::in_place, kTestWords);
    ASSERT_TRUE(CopyPassword(*backend, 1h));
    other.TakeClipboard();
    backend.reset();
    EXPECT_EQ(other.ContentRequests(), 0);
    EXPECT_EQ(other.ClipboardOwner(), other.Window());
}

// The same clears still take the password off when nothing was copied after it.
TEST_F(X11ClipboardTest, ThePasswordGoesWhenNothingWasCopiedAfterIt) {
    {
        QtBackend backend{kTestWords};
        ASSERT_TRUE(CopyPassword(backend, 1h));
    }
    EXPECT_EQ(other.ClipboardOwner(), static_cast<xcb_window_t>(XCB_NONE));
    EXPECT_EQ(other.ContentRequests(), 0);
}

TEST_F(X11ClipboardTest, ThePasswordGoesWhenItsTimeIsUp) {
    QtBackend backend{kTestWords};
    ASSERT_TRUE(CopyPassword(backend, 50ms));
    EXPECT_TRUE(
        WaitFor([&] { return other.ClipboardOwner() == static_cast<xcb_window_t>(XCB_NONE); }));
    EXPECT_EQ(other.ContentRequests(), 0);
}

}  // namespace
}  // namespace keyloom::toolkit::qt
