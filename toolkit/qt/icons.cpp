#include "toolkit/qt/icons.h"

#include <QColor>
#include <QPixmap>

#include "res/icons.h"

namespace keyloom::toolkit::qt {
namespace {

QImage ToQImage(const res::IconImage& image) {
    QImage result(image.size, image.size, QImage::Format_ARGB32);
    const auto palette = res::Palette();
    for (int y = 0; y < image.size; ++y) {
        for (int x = 0; x < image.size; ++x) {
            const std::optional<int> index = res::PixelAt(image, x, y);
            if (!index) {
                result.setPixelColor(x, y, Qt::transparent);
                continue;
            }
            const auto& colour = palette[static_cast<std::size_t>(*index)];
            result.setPixelColor(x, y, QColor(colour.red, colour.green, colour.blue));
        }
    }
    return result;
}

}  // namespace

QImage PictureImage(Picture picture, int size) {
    if (const res::Icon* icon = picture) {
        for (const auto& image : icon->images) {
            if (image.size == size) {
                return ToQImage(image);
            }
        }
    }
    return {};
}

QIcon PictureIcon(Picture picture) {
    QIcon result;
    if (const res::Icon* icon = picture) {
        for (const auto& image : icon->images) {
            result.addPixmap(QPixmap::fromImage(ToQImage(image)));
        }
    }
    return result;
}

}  // namespace keyloom::toolkit::qt
