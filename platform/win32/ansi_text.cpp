#include "platform/win32/ansi_text.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "text/utf16.h"

namespace keyloom::win32 {
namespace {

constexpr int kUnrepresentable = '?';

std::wstring Utf16From(UINT codePage, DWORD flags, std::string_view text) {
    // Windows takes the length as an int and treats a length of zero as an error, so neither case
    // reaches it.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // With an explicit length, Windows neither needs nor counts a terminating NUL, so the result
    // has exactly the text's units.
    const int needed = ::MultiByteToWideChar(codePage, flags, text.data(), length, nullptr, 0);
    if (needed <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(needed), L'\0');
    const int written =
        ::MultiByteToWideChar(codePage, flags, text.data(), length, wide.data(), needed);
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
}

}  // namespace

std::string Utf8FromAnsi(std::string_view ansi) {
    const std::wstring wide = Utf16From(CP_ACP, 0, ansi);
    if (wide.empty()) {
        return {};
    }
    const int length = static_cast<int>(wide.size());
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(needed), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed,
                                              nullptr, nullptr);
    utf8.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return utf8;
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8) {
    // An embedded NUL would end the result early for a reader of C strings.
    if (utf8.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (utf8.empty()) {
        return std::string();
    }
    // The flag makes malformed UTF-8 fail instead of turning into replacement characters. Empty
    // input has already returned, so an empty result here means failure.
    const std::wstring wide = Utf16From(CP_UTF8, MB_ERR_INVALID_CHARS, utf8);
    if (wide.empty()) {
        return std::nullopt;
    }
    const int length = static_cast<int>(wide.size());
    // Windows refuses both the flag and the question for UTF-8, which holds every character.
    const bool ansiIsUtf8 = ::GetACP() == CP_UTF8;
    // Without this flag Windows may swap in a similar character and not report it through
    // usedDefault, and the text would change unnoticed.
    const DWORD flags = ansiIsUtf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const askUsedDefault = ansiIsUtf8 ? nullptr : &usedDefault;
    const int needed = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0,
                                             nullptr, askUsedDefault);
    if (needed <= 0 || usedDefault) {
        return std::nullopt;
    }
    std::string ansi(static_cast<std::size_t>(needed), '\0');
    const int written = ::WideCharToMultiByte(CP_ACP, flags, wide.data(), length, ansi.data(),
                                              needed, nullptr, askUsedDefault);
    if (written != needed || usedDefault) {
        return std::nullopt;
    }
    return ansi;
}

int AnsiCodeOf(char32_t character) {
    if (text::IsSurrogate(character)) {
        return kUnrepresentable;  // a lone surrogate is no character
    }
    if (character > 0x10FFFF) {
        return kUnrepresentable;
    }
    std::u16string encoded;
    text::AppendUtf16(character, encoded);
    wchar_t units[2] = {};
    std::ranges::copy(encoded, units);
    const int length = static_cast<int>(encoded.size());
    const bool ansiIsUtf8 = ::GetACP() == CP_UTF8;
    BOOL usedDefault = FALSE;
    char bytes[8] = {};
    const int written =
        ::WideCharToMultiByte(CP_ACP, ansiIsUtf8 ? 0 : WC_NO_BEST_FIT_CHARS, units, length, bytes,
                              sizeof bytes, nullptr, ansiIsUtf8 ? nullptr : &usedDefault);
    if (written <= 0 || usedDefault) {
        return kUnrepresentable;
    }
    const auto byte = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
    if (written == 1) {
        return byte(0);
    }
    if (written == 2) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(byte(0) << 8 | byte(1)));
    }
    // Only a UTF-8 code page spends more than two bytes on one character, and the code of a
    // character is at most two of them.
    return kUnrepresentable;
}

}  // namespace keyloom::win32
