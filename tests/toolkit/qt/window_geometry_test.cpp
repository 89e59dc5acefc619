#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "qt_test_support.h"
#include "toolkit/qt/qt_backend.h"

namespace keyloom::toolkit::qt {
namespace {

struct GeometryCase {
    const char* title;
    Frame frame;
    Placement placement;
    Twips clientWidth;
    Twips clientHeight;
    Twips left;
    Twips top;
    int border;
};

void PrintTo(const GeometryCase& geometry, std::ostream* out) {
    *out << geometry.title;
}

class WindowGeometryTest : public ::testing::TestWithParam<GeometryCase> {
  protected:
    QtBackend backend{kTestWords};
    RecordingEvents events;
};

TEST_P(WindowGeometryTest, ClientAreaHasTheLayoutSizeAndPlace) {
    const GeometryCase& geometry = GetParam();
    const WindowLayout layout{.name = "frmGeometry",
                              .caption = "Geometry",
                              .clientWidth = geometry.clientWidth,
                              .clientHeight = geometry.clientHeight,
                              .backColour = 0x00C0E0FF,
                              .frame = geometry.frame,
                              .placement = geometry.placement,
                              .left = geometry.left,
                              .top = geometry.top};
    const auto window = backend.BuildWindow(layout, events);
    window->Show();
    QWidget* topLevel = TopLevel("frmGeometry");
    ASSERT_NE(topLevel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    QWidget* client = Client(*topLevel);
    ASSERT_NE(client, nullptr);

    const QSize clientSize(Pixels(geometry.clientWidth), Pixels(geometry.clientHeight));
    EXPECT_EQ(client->size(), clientSize);
    EXPECT_EQ(topLevel->size(), clientSize + QSize(2 * geometry.border, 2 * geometry.border));
    EXPECT_EQ(topLevel->minimumSize(), topLevel->size());
    EXPECT_EQ(topLevel->maximumSize(), topLevel->size());

    const QRect onScreen(client->mapToGlobal(QPoint(0, 0)), client->size());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (geometry.placement == Placement::Stored) {
        EXPECT_EQ(onScreen.topLeft(), QPoint(Pixels(geometry.left), Pixels(geometry.top)));
    }
    if (geometry.placement == Placement::CentreScreen) {
        EXPECT_LE((onScreen.center() - available.center()).manhattanLength(), 1);
    }
}

TEST_P(WindowGeometryTest, OnlyBorderOnlyWindowsDrawALineAroundTheClientArea) {
    const GeometryCase& geometry = GetParam();
    const WindowLayout layout{.name = "frmBorder",
                              .clientWidth = geometry.clientWidth,
                              .clientHeight = geometry.clientHeight,
                              .backColour = 0x00C0E0FF,
                              .frame = geometry.frame};
    const auto window = backend.BuildWindow(layout, events);
    window->Show();
    QWidget* topLevel = TopLevel("frmBorder");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(topLevel));
    const QImage shot = topLevel->grab().toImage();
    const QColor background(0xFF, 0xE0, 0xC0);
    const int right = shot.width() - 1;
    const int bottom = shot.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom),
                                QPoint(right, bottom), QPoint(right / 2, 0)}) {
        EXPECT_EQ(shot.pixelColor(corner), geometry.border ? QColor(Qt::black) : background)
            << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(shot.pixelColor(geometry.border, geometry.border), background);
    EXPECT_EQ(shot.pixelColor(right / 2, bottom / 2), background);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowGeometryTest,
    ::testing::Values(GeometryCase{"ToolWindowStored", Frame::FixedToolWindow, Placement::Stored,
                                   4815, 3600, 1500, 915, 0},
                      GeometryCase{"ToolWindowCentred", Frame::FixedToolWindow,
                                   Placement::CentreScreen, 6000, 2400, 0, 0, 0},
                      GeometryCase{"ToolWindowWhereverPut", Frame::FixedToolWindow,
                                   Placement::SystemDefault, 3000, 1500, 0, 0, 0},
                      GeometryCase{"SplashCentred", Frame::BorderOnly, Placement::CentreScreen,
                                   7200, 4320, 0, 0, 1},
                      GeometryCase{"SplashStored", Frame::BorderOnly, Placement::Stored, 4500, 3000,
                                   2250, 1200, 1}),
    [](const auto& info) { return std::string(info.param.title); });

struct FlagsCase {
    const char* title;
    Frame frame;
    bool showInTaskbar;
    Qt::WindowType type;
    bool titleBar;
};

void PrintTo(const FlagsCase& flags, std::ostream* out) {
    *out << flags.title;
}

class WindowFlagsTest : public ::testing::TestWithParam<FlagsCase> {
  protected:
    QtBackend backend{kTestWords};
    RecordingEvents events;
};

TEST_P(WindowFlagsTest, FrameDecidesTitleBarAndButtons) {
    const FlagsCase& flags = GetParam();
    const WindowLayout layout{.name = "frmFlags",
                              .caption = "Flags",
                              .clientWidth = 3000,
                              .clientHeight = 2000,
                              .frame = flags.frame,
                              .showInTaskbar = flags.showInTaskbar};
    const auto window = backend.BuildWindow(layout, events);
    const Qt::WindowFlags actual = TopLevel("frmFlags")->windowFlags();
    EXPECT_EQ(actual & Qt::WindowType_Mask, flags.type);
    EXPECT_EQ(actual.testFlag(Qt::FramelessWindowHint), !flags.titleBar);
    EXPECT_EQ(actual.testFlag(Qt::WindowTitleHint), flags.titleBar);
    EXPECT_EQ(actual.testFlag(Qt::WindowCloseButtonHint), flags.titleBar);
    EXPECT_FALSE(actual.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(actual.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(actual.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(TopLevel("frmFlags")->windowTitle(), "Flags");
}

INSTANTIATE_TEST_SUITE_P(
    Frames, WindowFlagsTest,
    ::testing::Values(FlagsCase{"ToolWindow", Frame::FixedToolWindow, false, Qt::Tool, true},
                      FlagsCase{"MainWindow", Frame::FixedToolWindow, true, Qt::Window, true},
                      FlagsCase{"Splash", Frame::BorderOnly, false, Qt::Tool, false}),
    [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace keyloom::toolkit::qt
