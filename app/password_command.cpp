#include "app/password_command.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "app/error_line.h"
#include "app/main_window.h"
#include "derive/derivation.h"
#include "derive/trim_spaces.h"
#include "text/conversions.h"

namespace keyloom {
namespace {

constexpr int kBadInput = 1;

// Far beyond any name or number, and a bound on what an endless input can make the program
// hold.
constexpr std::size_t kLineLimit = std::size_t{1} << 20;

// The byte-order mark that Notepad and others put at the start of a UTF-8 file.
constexpr char16_t kByteOrderMark = u'\uFEFF';

// The C0 and C1 controls and DEL: no key of the window's boxes types them.
bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

int Refuse(Console& console, std::string_view message) {
    console.Write(ConsoleStream::Error, ErrorLine(message));
    return kBadInput;
}

// The text of one input line, as its box would hold it; an input that has ended is an empty
// box. Bytes that are not UTF-8 are refused rather than replaced: every character counts in
// the password, and a guessed one would give a password the person cannot get again in the
// window.
std::variant<std::u16string, int> ReadInput(std::string_view label, ConsoleInput& input,
                                            Console& console) {
    const bool terminal = input.IsTerminal();
    if (terminal) {
        console.Write(ConsoleStream::Error, std::string(label) + " ");
    }
    const InputLine line = input.ReadLine(kLineLimit);
    if (terminal && !line.endedByLineEnd) {
        // The message that follows starts a line of its own, not one after the prompt.
        console.Write(ConsoleStream::Error, "\r\n");
    }
    switch (line.status) {
        case InputStatus::End:
            return std::u16string();
        case InputStatus::TooLong:
            return Refuse(console, "an input line is longer than 1 MiB");
        case InputStatus::Unreadable:
            return Refuse(console, "the input could not be read");
        case InputStatus::Line:
            break;
    }
    std::u16string boxText = text::Utf16(line.text);
    // The conversion replaces what is malformed, so only UTF-8 comes back unchanged.
    if (text::Utf8(boxText) != line.text) {
        return Refuse(console, "the input is not UTF-8 text");
    }
    // A control character would give a password that no one can get again in the window.
    if (std::ranges::any_of(boxText, IsControl)) {
        return Refuse(console,
                      "the input holds a control character (such as NUL or a tab), which the "
                      "window cannot take");
    }
    return boxText;
}

}  // namespace

std::variant<std::string, int> ReadPassword(ConsoleInput& input, Console& console,
                                            Platform& platform, RandomGenerator& generator) {
    // Refused before a prompt is shown or a key read, so that the console stays as it was and
    // everything typed goes to the prompt.
    if (input.IsSharedWithPrompt()) {
        return Refuse(console,
                      "a prompt does not wait for keyloom.exe and reads what is typed too; type "
                      "'keyloom --password', which runs keyloom.com");
    }
    auto name = ReadInput(kNameLabel, input, console);
    if (const int* status = std::get_if<int>(&name)) {
        return *status;
    }
    // A mark at the start of a saved file says how the file is written and is no part of the
    // name; counted, it would be a "?" that the window never sees.
    if (std::get<std::u16string>(name).starts_with(kByteOrderMark)) {
        std::get<std::u16string>(name).erase(0, 1);
    }
    // As in the window, the telephone number is looked at only once the name is there.
    std::variant<std::u16string, int> number = std::u16string();
    if (!TrimSpaces(std::get<std::u16string>(name)).empty()) {
        number = ReadInput(kTelephoneNumberLabel, input, console);
        if (const int* status = std::get_if<int>(&number)) {
            return *status;
        }
    }
    const Derivation derivation = DerivePassword(
        std::get<std::u16string>(name), std::get<std::u16string>(number), platform, generator);
    if (const auto* missing = std::get_if<MissingInput>(&derivation)) {
        return Refuse(console, MessageText(*missing));
    }
    return std::get<Password>(derivation).text + "\r\n";
}

}  // namespace keyloom
