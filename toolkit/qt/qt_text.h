#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace keyloom::toolkit::qt {

inline QString ToQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString ToQString(std::u16string_view utf16) {
    return QStringView(utf16.data(), static_cast<qsizetype>(utf16.size())).toString();
}

inline std::u16string ToU16String(const QString& text) {
    return text.toStdU16String();
}

}  // namespace keyloom::toolkit::qt
