#include "toolkit/qt/fonts.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>

#include "toolkit/layout_rules.h"

namespace keyloom::toolkit::qt {
namespace {

// Faces that Linux rarely has, and the installed faces closest to them in looks and metrics.
constexpr std::array<std::string_view, 3> kClassicSansFaces{"MS Sans Serif", "Microsoft Sans Serif",
                                                            "Arial"};
// Liberation Sans and Arimo (fonts-croscore) share Arial's metrics, which the layouts are
// measured in.
constexpr std::array<const char*, 5> kSansFallbacks{"Microsoft Sans Serif", "Liberation Sans",
                                                    "Arimo", "Arial", "DejaVu Sans"};

}  // namespace

QFont ToQFont(const Font& font, const QFont& windowDefault) {
    QFont result = windowDefault;
    if (!font.face.empty()) {
        QStringList families{
            QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size()))};
        if (std::ranges::find(kClassicSansFaces, font.face) != kClassicSansFaces.end()) {
            for (const char* fallback : kSansFallbacks) {
                families << fallback;
            }
            families.removeDuplicates();
            result.setStyleHint(QFont::SansSerif);
        }
        result.setFamilies(families);
        result.setBold(font.bold);
    } else if (font.bold) {
        result.setBold(true);
    }
    if (font.points > 0) {
        result.setPointSizeF(font.points);
    }
    return result;
}

QFont WindowDefaultFont(const QFont& systemDefault) {
    return ToQFont(kDefaultFont, systemDefault);
}

}  // namespace keyloom::toolkit::qt
