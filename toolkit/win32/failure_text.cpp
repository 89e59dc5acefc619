#include "toolkit/win32/failure_text.h"

#include "toolkit/win32/wide_text.h"

namespace keyloom::toolkit::win32 {
namespace {

// A phrase as the sentence of a box, after the program's title.
std::wstring Sentence(const ProgramWords& words, std::string_view phrase) {
    return ToWide(words.title) + L" " + ToWide(phrase) + L".";
}

// The system's text for an error, without its line end; empty where it has none.
std::wstring SystemMessage(DWORD error) {
    if (error == ERROR_SUCCESS) {
        return {};
    }
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    LocalFree(text);
    message.erase(message.find_last_not_of(L" \r\n") + 1);
    return message;
}

}  // namespace

BoxWords::BoxWords(const ProgramWords& words)
    : caption(ToWide(words.title)),
      cannotOpenWindow(Sentence(words, words.cannotOpenWindow)),
      unexpectedError(Sentence(words, words.unexpectedError)) {}

std::wstring FailureText(const std::wstring& what, DWORD error) {
    std::wstring text = what;
    if (const std::wstring reason = SystemMessage(error); !reason.empty()) {
        text += L"\r\n\r\n" + reason;
    }
    return text;
}

}  // namespace keyloom::toolkit::win32
