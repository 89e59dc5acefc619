#include "sysinfo/visible_text.h"

#include <cstddef>

#include "text/utf8.h"

namespace keyloom {
namespace {

void AppendOctal(std::string& shown, unsigned char byte) {
    shown += '\\';
    shown += static_cast<char>('0' + (byte >> 6));
    shown += static_cast<char>('0' + ((byte >> 3) & 7));
    shown += static_cast<char>('0' + (byte & 7));
}

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// What could end a line or drive a terminal: C0, DEL and C1 controls, and the two separators
// that a text box lays out as line ends.
bool EndsLineOrDrivesTerminal(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

}  // namespace

// A backslash is escaped only where a reader would take it and the three digits after it for
// an escape; elsewhere it stays, so that a Windows path ("C:\WINDOWS") reads as it always did,
// and no two texts are shown alike.
std::string VisibleText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        const std::optional<char32_t> code = text::DecodeUtf8(text, position);
        const std::string_view bytes = text.substr(start, position - start);
        if (!code || EndsLineOrDrivesTerminal(*code)) {
            for (const char byte : bytes) {
                AppendOctal(shown, static_cast<unsigned char>(byte));
            }
        } else if (*code == '\\' && text.size() - start >= 4 && IsOctalDigit(text[start + 1]) &&
                   IsOctalDigit(text[start + 2]) && IsOctalDigit(text[start + 3])) {
            AppendOctal(shown, '\\');
        } else {
            shown.append(bytes);
        }
    }
    return shown;
}

}  // namespace keyloom
