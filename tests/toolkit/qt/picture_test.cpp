#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <array>

#include "qt_test_support.h"
#include "res/icons.h"
#include "toolkit/qt/icons.h"

namespace keyloom::toolkit::qt {
namespace {

// The colour the resources give a pixel, transparent included.
QColor ResourceColour(const res::IconImage& image, int x, int y) {
    const std::optional<int> index = res::PixelAt(image, x, y);
    if (!index) {
        return QColor(Qt::transparent);
    }
    const res::Rgb rgb = res::Palette()[static_cast<std::size_t>(*index)];
    return QColor(rgb.red, rgb.green, rgb.blue);
}

class PictureTest : public ::testing::TestWithParam<Picture> {};

TEST_P(PictureTest, ImagesArePixelForPixelTheResources) {
    for (const res::IconImage& image : GetParam()->images) {
        const QImage converted = PictureImage(GetParam(), image.size);
        ASSERT_EQ(converted.size(), QSize(image.size, image.size));
        for (int y = 0; y < image.size; ++y) {
            for (int x = 0; x < image.size; ++x) {
                ASSERT_EQ(converted.pixelColor(x, y), ResourceColour(image, x, y))
                    << image.size << " px at " << x << "," << y;
            }
        }
    }
}

TEST_P(PictureTest, TheIconHasEverySize) {
    const QList<QSize> sizes = PictureIcon(GetParam()).availableSizes();
    for (const res::IconImage& image : GetParam()->images) {
        EXPECT_TRUE(sizes.contains(QSize(image.size, image.size))) << image.size;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest,
                         ::testing::Values(&res::kApplicationIcon, &res::kSystemInfoIcon));

TEST(NoPictureTest, HasNoImage) {
    EXPECT_TRUE(PictureImage(nullptr, 32).isNull());
    EXPECT_TRUE(PictureIcon(nullptr).isNull());
    EXPECT_TRUE(PictureImage(&res::kApplicationIcon, 20).isNull());
}

using WindowIconTest = WindowTest;

TEST_F(WindowIconTest, OnlyALayoutWithAnIconGivesTheWindowOne) {
    layout = WindowLayout{
        .name = "frmInfo", .clientWidth = 900, .clientHeight = 900, .icon = &res::kSystemInfoIcon};
    const auto info = backend.BuildWindow(layout, events);
    layout = WindowLayout{.name = "frmPlain", .clientWidth = 900, .clientHeight = 900};
    const auto plain = backend.BuildWindow(layout, events);
    EXPECT_EQ(TopLevel("frmInfo")->windowIcon().pixmap(32).toImage().convertToFormat(
                  QImage::Format_ARGB32),
              PictureImage(&res::kSystemInfoIcon, 32));
    // A window without an icon of its own would show the program-wide one.
    EXPECT_TRUE(TopLevel("frmPlain")->windowIcon().isNull());
}

using ImageControlTest = WindowTest;

TEST_F(ImageControlTest, StretchesTheLargeImageOverTheControl) {
    const std::array controls{ControlLayout{.name = "imgIcon",
                                            .kind = ControlKind::Image,
                                            .left = 150,
                                            .top = 150,
                                            .width = 960,
                                            .height = 720,
                                            .picture = &res::kApplicationIcon}};
    const auto window = Build(controls);
    auto* image = Control<QLabel>("imgIcon");
    ASSERT_NE(image, nullptr);
    const QSize size(Pixels(960), Pixels(720));
    EXPECT_EQ(image->size(), size);
    const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), size);
    const res::IconImage& large = res::kApplicationIcon.images.front();
    for (int y = 0; y < size.height(); y += 3) {
        for (int x = 0; x < size.width(); x += 3) {
            ASSERT_EQ(shown.pixelColor(x, y),
                      ResourceColour(large, x * 32 / size.width(), y * 32 / size.height()))
                << x << "," << y;
        }
    }
}

using ShapeTest = WindowTest;

TEST_F(ShapeTest, LiesBehindEveryOtherControlAndLetsTheMouseThrough) {
    const std::array controls{
        ControlLayout{.name = "lblOver", .left = 600, .top = 600, .width = 900, .height = 300},
        ControlLayout{.name = "shpFrame",
                      .kind = ControlKind::Shape,
                      .width = 3000,
                      .height = 1500,
                      .backColour = 0x0000FF00},
        ControlLayout{.name = "cmdOver",
                      .kind = ControlKind::Button,
                      .left = 600,
                      .top = 1200,
                      .width = 900,
                      .height = 300}};
    const auto window = Build(controls);
    QWidget* shape = Control<QWidget>("shpFrame");
    const auto siblings = Client(*TopLevel(kWindow))->children();
    ASSERT_FALSE(siblings.isEmpty());
    EXPECT_EQ(siblings.front(), shape);
    EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(shape->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShapeTest, IsARoundedFilledRectangleWithAThinOutline) {
    const std::array controls{ControlLayout{.name = "shpFrame",
                                            .kind = ControlKind::Shape,
                                            .width = 3000,
                                            .height = 1500,
                                            .backColour = 0x0000FF00}};
    const auto window = Build(controls);
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(TopLevel(kWindow)));
    const QImage shot = Control<QWidget>("shpFrame")->grab().toImage();
    const QColor outline = QApplication::palette().color(QPalette::WindowText);
    const int w = shot.width();
    const int h = shot.height();
    EXPECT_EQ(shot.pixelColor(w / 2, 0), outline);
    EXPECT_EQ(shot.pixelColor(0, h / 2), outline);
    EXPECT_EQ(shot.pixelColor(w / 2, h - 1), outline);
    EXPECT_EQ(shot.pixelColor(w / 2, h / 2), QColor(0x00, 0xFF, 0x00));
    EXPECT_EQ(shot.pixelColor(w / 2, 1), QColor(0x00, 0xFF, 0x00));
    // Rounded: the very corner is the window's background, not the shape's.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::white));
}

}  // namespace
}  // namespace keyloom::toolkit::qt
