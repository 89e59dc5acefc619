#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "program_windows.h"
#include "qt_test_support.h"
#include "sysinfo/system_info_window.h"
#include "toolkit/readable_colours.h"

namespace keyloom {
namespace {

using toolkit::qt::Client;
using toolkit::qt::Find;
using toolkit::qt::Pixels;
using toolkit::qt::TopLevel;

struct Theme {
    QColor windowText;
    QColor window;
    QColor base;
    QColor text;
};

// A light theme whose window text is not black, so that keeping it and replacing it by black
// differ; and the colours of qt6ct's "darker" scheme.
const Theme kLight{QColor(0x30, 0x30, 0x40), QColor(0xEF, 0xEF, 0xEF), QColor(0xFA, 0xFA, 0xFA),
                   QColor(0x20, 0x20, 0x20)};
const Theme kDark{QColor(0xFF, 0xFF, 0xFF), QColor(0x22, 0x20, 0x20), QColor(0x3D, 0x3D, 0x3D),
                  QColor(0xF9, 0xF9, 0xF9)};

QPalette PaletteOf(const Theme& theme) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::WindowText, theme.windowText);
    palette.setColor(QPalette::Window, theme.window);
    palette.setColor(QPalette::Base, theme.base);
    palette.setColor(QPalette::Text, theme.text);
    palette.setColor(QPalette::ButtonText, theme.windowText);
    return palette;
}

class ThemesOnQt : public ProgramWindowsOnQt {
  protected:
    ~ThemesOnQt() override { QApplication::setPalette(saved_); }

    void ShowAllWindows() {
        application.Show<frmSplash>();
        application.Show<frmKeyloom>();
        application.Show<frmAbout>();
        application.Show<frmHelp>();
        application.Show<frmSystemInfo>();
    }

  private:
    QPalette saved_ = QApplication::palette();
};

// One colour of a window's client area (no control) or of a control, in the light and in the
// dark theme.
struct ColourRow {
    const char* window;
    const char* control;
    QPalette::ColorRole role;
    QColor light;
    QColor dark;
};

const QColor kBlack(0, 0, 0);
const QColor kLightGrey(0xE0, 0xE0, 0xE0);
const QColor kLightYellow(0xFF, 0xFF, 0xC0);

// In the light theme exactly the colours the windows always had: the layouts' fixed ones, the
// system's window text for the labels and text boxes. In the dark one black for the labels on
// the light backgrounds, and the text boxes as the theme has them.
const ColourRow kRows[] = {
    {"frmKeyloom", "", QPalette::Window, kLightGrey, kLightGrey},
    {"frmKeyloom", "Label1", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmKeyloom", "Label2", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmKeyloom", "lblResult", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmKeyloom", "lblResult", QPalette::Window, kLightYellow, kLightYellow},
    {"frmKeyloom", "txtInput1", QPalette::Text, kLight.windowText, kDark.windowText},
    {"frmKeyloom", "txtInput1", QPalette::Base, kLight.base, kDark.base},
    {"frmKeyloom", "txtInput2", QPalette::Text, kLight.windowText, kDark.windowText},
    {"frmSplash", "", QPalette::Window, kLightGrey, kLightGrey},
    {"frmSplash", "Label1", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmSplash", "Label3", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmAbout", "", QPalette::Window, kLightGrey, kLightGrey},
    {"frmAbout", "lblTitle1", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmAbout", "lblAuthor", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmHelp", "", QPalette::Window, kLightYellow, kLightYellow},
    {"frmHelp", "Label1", QPalette::WindowText, QColor(0, 0, 0xFF), QColor(0, 0, 0xFF)},
    {"frmHelp", "Label2", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmHelp", "Label4", QPalette::WindowText, kLight.windowText, kBlack},
    {"frmSystemInfo", "Text1", QPalette::Text, kBlack, kBlack},
    {"frmSystemInfo", "Text1", QPalette::Base, kLightGrey, kLightGrey},
};

void ExpectColours(bool dark) {
    for (const ColourRow& row : kRows) {
        SCOPED_TRACE(std::string(row.window) + " " + row.control);
        QWidget* window = TopLevel(row.window);
        ASSERT_NE(window, nullptr);
        QWidget* widget =
            *row.control == '\0' ? Client(*window) : Find<QWidget>(row.window, row.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->palette().color(row.role).name().toStdString(),
                  (dark ? row.dark : row.light).name().toStdString());
    }
}

class ThemeColoursOnQt : public ThemesOnQt, public ::testing::WithParamInterface<bool> {};

TEST_P(ThemeColoursOnQt, ALightThemeKeepsEveryColourAndADarkOneBlacksTheLabelsOnLightBackgrounds) {
    QApplication::setPalette(PaletteOf(GetParam() ? kDark : kLight));
    ShowAllWindows();
    ExpectColours(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeColoursOnQt, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST_F(ThemesOnQt, OpenWindowsFollowAThemeChangedWhileTheyAreOpen) {
    QApplication::setPalette(PaletteOf(kLight));
    ShowAllWindows();
    // Qt hands a new palette down to the open windows from the event loop.
    QApplication::setPalette(PaletteOf(kDark));
    QCoreApplication::processEvents();
    ExpectColours(true);
    QApplication::setPalette(PaletteOf(kLight));
    QCoreApplication::processEvents();
    ExpectColours(false);
}

// The colour drawn farthest in contrast from the background at (1, 1) of the image: the core of
// the glyphs, or of a line.
double StrongestContrast(const QImage& image) {
    const auto colour = [&image](int x, int y) {
        const QRgb rgb = image.pixel(x, y);
        return static_cast<toolkit::Colour>(qBlue(rgb)) << 16 |
               static_cast<toolkit::Colour>(qGreen(rgb)) << 8 |
               static_cast<toolkit::Colour>(qRed(rgb));
    };
    const toolkit::Colour background = colour(1, 1);
    double strongest = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            strongest = std::max(strongest, toolkit::ContrastRatio(colour(x, y), background));
        }
    }
    return strongest;
}

TEST_F(ThemesOnQt, ThePasswordAndTheLabelsAreDrawnReadablyInADarkTheme) {
    QApplication::setPalette(PaletteOf(kDark));
    application.Show<frmKeyloom>();
    application.Show<frmHelp>();
    QWidget* main = TopLevel("frmKeyloom");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    Find<QLineEdit>("frmKeyloom", "txtInput1")->setText("Ada Lovelace");
    Find<QLineEdit>("frmKeyloom", "txtInput2")->setText("555-0100");
    QTest::mouseClick(Find<QPushButton>("frmKeyloom", "cmdOK"), Qt::LeftButton);
    auto* password = Find<QLabel>("frmKeyloom", "lblResult");
    ASSERT_FALSE(password->text().isEmpty());
    const QImage client = Client(*main)->grab().toImage();
    // Inside the password's border, which is drawn in the text's colour too.
    const QRect inside = password->geometry().adjusted(2, 2, -2, -2);
    EXPECT_GE(StrongestContrast(client.copy(inside)), toolkit::kReadableContrast);
    EXPECT_GE(StrongestContrast(client.copy(Find<QLabel>("frmKeyloom", "Label1")->geometry())),
              toolkit::kReadableContrast);
    // The panel's outline where it meets the window's light grey, half-way down its left edge.
    EXPECT_EQ(client.pixelColor(Pixels(3120), Pixels(680)), kBlack);
    QWidget* help = TopLevel("frmHelp");
    const QImage notice =
        Client(*help)->grab(Find<QLabel>("frmHelp", "Label2")->geometry()).toImage();
    EXPECT_GE(StrongestContrast(notice), toolkit::kReadableContrast);
}

}  // namespace
}  // namespace keyloom
