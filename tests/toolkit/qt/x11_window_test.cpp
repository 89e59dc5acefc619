#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "qt_test_support.h"

namespace keyloom::toolkit::qt {
namespace {

// What the window manager reads from a window, straight from the X server.
class X11WindowTest : public WindowTest {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs an X11 display";
        }
        connection_ = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    xcb_atom_t Atom(std::string_view name) const {
        const auto cookie =
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    std::vector<std::uint32_t> Property(WId window, std::string_view name) const {
        const auto cookie = xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window),
                                             Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_, cookie, nullptr), &std::free);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    bool HasState(WId window, std::string_view state) const {
        const auto states = Property(window, "_NET_WM_STATE");
        return std::ranges::find(states, Atom(state)) != states.end();
    }

    QWidget* ShowWindow(Frame frame, bool showInTaskbar) {
        layout = WindowLayout{.name = kWindow,
                              .caption = "X11 window",
                              .clientWidth = 4500,
                              .clientHeight = 3000,
                              .frame = frame,
                              .placement = Placement::Stored,
                              .left = 1500,
                              .top = 1500,
                              .showInTaskbar = showInTaskbar};
        window_ = backend.BuildWindow(layout, events);
        window_->Show();
        QWidget* topLevel = TopLevel(kWindow);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(topLevel));
        return topLevel;
    }

    std::unique_ptr<NativeWindow> window_;
    xcb_connection_t* connection_ = nullptr;
};

// The Motif hints' fields and bits, as window managers read them.
constexpr std::size_t kFunctions = 1;
constexpr std::size_t kDecorations = 2;
constexpr std::uint32_t kFunctionMinimise = 8;
constexpr std::uint32_t kFunctionMaximise = 16;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorationTitle = 8;
constexpr std::uint32_t kDecorationMinimise = 32;
constexpr std::uint32_t kDecorationMaximise = 64;

// WM_NORMAL_HINTS: flags, then minimum and maximum sizes at these places.
constexpr std::uint32_t kMinimumAndMaximumSize = 16 | 32;
constexpr std::size_t kMinimumWidth = 5;

TEST_F(X11WindowTest, ToolWindowsStayOutOfTheTaskbarAndPager) {
    const QWidget* topLevel = ShowWindow(Frame::FixedToolWindow, false);
    EXPECT_TRUE(HasState(topLevel->winId(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(HasState(topLevel->winId(), "_NET_WM_STATE_SKIP_PAGER"));
}

TEST_F(X11WindowTest, TheMainWindowIsInTheTaskbar) {
    const QWidget* topLevel = ShowWindow(Frame::FixedToolWindow, true);
    EXPECT_FALSE(HasState(topLevel->winId(), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_EQ(Property(topLevel->winId(), "_NET_WM_WINDOW_TYPE").front(),
              Atom("_NET_WM_WINDOW_TYPE_NORMAL"));
}

TEST_F(X11WindowTest, TheSplashHasNoDecorationsAndNoTaskbarEntry) {
    const QWidget* topLevel = ShowWindow(Frame::BorderOnly, false);
    const auto motif = Property(topLevel->winId(), "_MOTIF_WM_HINTS");
    ASSERT_GT(motif.size(), kDecorations);
    EXPECT_EQ(motif[kDecorations], 0u);
    EXPECT_TRUE(HasState(topLevel->winId(), "_NET_WM_STATE_SKIP_TASKBAR"));
}

TEST_F(X11WindowTest, CaptionedWindowsAskForATitleAndACloseBoxOnly) {
    for (const bool showInTaskbar : {false, true}) {
        const QWidget* topLevel = ShowWindow(Frame::FixedToolWindow, showInTaskbar);
        const auto motif = Property(topLevel->winId(), "_MOTIF_WM_HINTS");
        ASSERT_GT(motif.size(), kDecorations);
        EXPECT_TRUE(motif[kFunctions] & kFunctionClose);
        EXPECT_FALSE(motif[kFunctions] & (kFunctionMinimise | kFunctionMaximise));
        EXPECT_TRUE(motif[kDecorations] & kDecorationTitle);
        EXPECT_FALSE(motif[kDecorations] & (kDecorationMinimise | kDecorationMaximise));
        window_.reset();
    }
}

TEST_F(X11WindowTest, TheSizeIsFixedForTheWindowManager) {
    for (const Frame frame : {Frame::FixedToolWindow, Frame::BorderOnly}) {
        const QWidget* topLevel = ShowWindow(frame, false);
        const auto hints = Property(topLevel->winId(), "WM_NORMAL_HINTS");
        ASSERT_GT(hints.size(), kMinimumWidth + 3);
        EXPECT_EQ(hints[0] & kMinimumAndMaximumSize, kMinimumAndMaximumSize);
        EXPECT_EQ(hints[kMinimumWidth], static_cast<std::uint32_t>(topLevel->width()));
        EXPECT_EQ(hints[kMinimumWidth + 1], static_cast<std::uint32_t>(topLevel->height()));
        EXPECT_EQ(hints[kMinimumWidth + 2], static_cast<std::uint32_t>(topLevel->width()));
        EXPECT_EQ(hints[kMinimumWidth + 3], static_cast<std::uint32_t>(topLevel->height()));
        window_.reset();
    }
}

TEST_F(X11WindowTest, TheClientAreaIsWhereTheLayoutPutsIt) {
    const QWidget* topLevel = ShowWindow(Frame::FixedToolWindow, false);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const auto cookie = xcb_translate_coordinates(
        connection_, static_cast<xcb_window_t>(topLevel->winId()), root, 0, 0);
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(connection_, cookie, nullptr), &std::free);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->dst_x, Pixels(1500));
    EXPECT_EQ(reply->dst_y, Pixels(1500));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
