#include "toolkit/qt/fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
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

// The lowercase alphabet's width in Arial, in ems: its regular and bold faces have Helvetica's
// widths, which Liberation Sans and Arimo share.
constexpr double kArialAlphabetEms = 12.726;
constexpr double kArialBoldAlphabetEms = 14.003;

}  // namespace

QFont WithArialWidths(QFont font) {
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    const double arial =
        (font.bold() ? kArialBoldAlphabetEms : kArialAlphabetEms) * QFontInfo(font).pixelSize();
    const double width = QFontMetricsF(font).horizontalAdvance(alphabet);
    // Arial's own twins come within a hair of it; a narrower face fits as it is.
    if (arial <= 0 || width <= arial * 1.02) {
        return font;
    }
    // Glyph advances are rounded to whole pixels after stretching, so the first guess is
    // corrected once by what it measures.
    int stretch = static_cast<int>(std::floor(100 * arial / width));
    font.setStretch(stretch);
    const double stretched = QFontMetricsF(font).horizontalAdvance(alphabet);
    if (stretched > arial * 1.02) {
        font.setStretch(static_cast<int>(std::floor(stretch * arial / stretched)));
    }
    return font;
}

QFont ToQFont(const Font& font, const QFont& windowDefault) {
    QFont result = windowDefault;
    const bool classic = std::ranges::find(kClassicSansFaces, font.face) != kClassicSansFaces.end();
    if (!font.face.empty()) {
        QStringList families{
            QString::fromUtf8(font.face.data(), static_cast<qsizetype>(font.face.size()))};
        if (classic) {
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
    return classic ? WithArialWidths(result) : result;
}

QFont WindowDefaultFont(const QFont& systemDefault) {
    return ToQFont(kDefaultFont, systemDefault);
}

}  // namespace keyloom::toolkit::qt
