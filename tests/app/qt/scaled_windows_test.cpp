#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <cstdlib>
#include <string>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "program_windows.h"
#include "qt_test_support.h"
#include "sysinfo/system_info_window.h"
#include "tests/support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_backend.h"

namespace keyloom {
namespace {

using toolkit::qt::Find;
using toolkit::qt::TopLevel;

// Run at a scale of 1 and of 2 (QT_SCALE_FACTOR): every control stands where its layout puts
// it, in device pixels at 96 dots per inch times the scale, and its text fits in it.
using ScaledWindows = ProgramWindowsOnQt;

// The device pixels of a length in twips at the screen's scale.
int DevicePixels(toolkit::Twips twips, double scale) {
    return toolkit::TwipsToPixels(twips, 96.0 * scale);
}

TEST_F(ScaledWindows, ControlsStandWhereTheirLayoutsPutThemAndTheirTextsFit) {
    application.Show<frmSplash>();
    application.Show<frmKeyloom>();
    application.Show<frmAbout>();
    application.Show<frmHelp>();
    application.Show<frmSystemInfo>();
    const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const toolkit::WindowLayout* layouts[] = {
        &application.Find<frmSplash>()->Layout(), &application.Find<frmKeyloom>()->Layout(),
        &application.Find<frmAbout>()->Layout(), &application.Find<frmHelp>()->Layout(),
        &application.Find<frmSystemInfo>()->Layout()};
    for (const toolkit::WindowLayout* layout : layouts) {
        for (const toolkit::ControlLayout& control : layout->controls) {
            if (control.kind == toolkit::ControlKind::Timer) {
                continue;
            }
            SCOPED_TRACE(std::string(layout->name) + "." + std::string(control.name));
            auto* widget = Find<QWidget>(layout->name, control.name);
            ASSERT_NE(widget, nullptr);
            const QRect place = widget->geometry();
            const QRect device(qRound(place.x() * scale), qRound(place.y() * scale),
                               qRound(place.width() * scale), qRound(place.height() * scale));
            const QRect expected(
                DevicePixels(control.left, scale), DevicePixels(control.top, scale),
                DevicePixels(control.width, scale), DevicePixels(control.height, scale));
            // Logical pixels are whole: at a scale of 2 a device pixel may be off by one.
            const int slack = scale > 1 ? 1 : 0;
            EXPECT_LE(std::abs(device.x() - expected.x()), slack);
            EXPECT_LE(std::abs(device.y() - expected.y()), slack);
            EXPECT_LE(std::abs(device.width() - expected.width()), slack);
            if (std::abs(device.height() - expected.height()) > slack) {
                // Only a label that shows nothing but its text may grow, to fit that text.
                EXPECT_TRUE(control.kind == toolkit::ControlKind::Label && !control.backColour &&
                            !control.border);
                EXPECT_GT(device.height(), expected.height());
            }

            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                text = button->text();
            }
            if (text.isEmpty()) {
                continue;
            }
            const QFontMetrics metrics(widget->font());
            const QRect room = widget->contentsRect();
            const int flags = control.wordWrap ? Qt::TextWordWrap : 0;
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room.width(), 100000), flags, text);
            EXPECT_LE(needed.width(), room.width()) << text.toStdString();
            EXPECT_LE(needed.height(), room.height()) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace keyloom
