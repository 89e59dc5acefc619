#include "platform/console_input.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/input_lines.h"
#include "platform/win32/parent_console.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace keyloom {
namespace {

using win32::IsValidHandle;

// From the program file's own header, which the loader has mapped where the module handle points.
bool IsWindowSubsystemProgram() {
    const auto* image = reinterpret_cast<const BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return headers->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// The count comes back whole even when the list does not fit.
bool HasOtherProcesses() {
    DWORD processes[2] = {};
    return ::GetConsoleProcessList(processes, 2) > 1;
}

constexpr char16_t kEndOfFileCharacter = 0x1A;  // Ctrl+Z, the console's end of input

// What a person types into a console window, read as the console's own UTF-16, whatever the
// console's code page, and handed on as UTF-8 bytes.
class ConsoleCharacters {
  public:
    explicit ConsoleCharacters(HANDLE console) : console_(console) {}

    ByteRead Next(char& byte) {
        if (next_ == pending_.size()) {
            pending_.clear();
            next_ = 0;
            char32_t unit = 0;
            if (const auto read = ReadUnit(unit); read != ByteRead::Byte) {
                return read;
            }
            if (text::IsHighSurrogate(unit)) {
                char32_t low = 0;
                const auto read = ReadUnit(low);
                if (read == ByteRead::Failed) {
                    return read;
                }
                if (read == ByteRead::Byte && text::IsLowSurrogate(low)) {
                    unit = text::CodePointOfPair(unit, low);
                } else if (read == ByteRead::Byte) {
                    unread_ = low;
                }
            }
            // A surrogate without its partner gets its code unit's three bytes, which are no
            // UTF-8, so that the line is refused rather than misread.
            text::AppendUtf8(unit, pending_);
        }
        byte = pending_[next_++];
        return ByteRead::Byte;
    }

  private:
    ByteRead ReadUnit(char32_t& unit) {
        if (unread_ != 0) {
            unit = unread_;
            unread_ = 0;
            return ByteRead::Byte;
        }
        if (ended_) {
            return ByteRead::End;
        }
        wchar_t character = 0;
        DWORD read = 0;
        if (!::ReadConsoleW(console_, &character, 1, &read, nullptr)) {
            return ByteRead::Failed;
        }
        if (read == 0 || character == kEndOfFileCharacter) {
            ended_ = true;
            return ByteRead::End;
        }
        unit = static_cast<char16_t>(character);
        return ByteRead::Byte;
    }

    HANDLE console_;
    std::string pending_;
    std::size_t next_ = 0;
    char32_t unread_ = 0;
    bool ended_ = false;
};

// Standard input: the console when it is one, typed text; otherwise a file or pipe of bytes,
// taken as UTF-8. A program of the window subsystem started from a command prompt has no
// standard input of its own; it reads the console of the prompt that started it.
class Win32ConsoleInput final : public ConsoleInput {
  public:
    Win32ConsoleInput() = default;
    Win32ConsoleInput(const Win32ConsoleInput&) = delete;
    Win32ConsoleInput& operator=(const Win32ConsoleInput&) = delete;

    bool IsTerminal() override {
        DWORD mode = 0;
        return IsValidHandle(Source()) && ::GetConsoleMode(Source(), &mode) != 0;
    }

    // A prompt waits for a console program, and so does wine's loader for the program it starts
    // from a Unix terminal, whose console then holds no other process; but no call tells whether
    // a prompt that started a program of the window subsystem waits for it (start /wait) or has
    // gone back to reading the console. The console it shares is taken as read by both.
    bool IsSharedWithPrompt() override {
        return IsTerminal() && IsWindowSubsystemProgram() && HasOtherProcesses();
    }

    InputLine ReadLine(std::size_t limit) override {
        const HANDLE source = Source();
        if (!IsValidHandle(source)) {
            InputLine none;
            none.status = InputStatus::Unreadable;
            return none;
        }
        if (IsTerminal()) {
            if (!console_) {
                console_.emplace(source);
            }
            return ReadLineOfBytes([this](char& byte) { return console_->Next(byte); }, limit);
        }
        return ReadLineOfBytes(
            [source](char& byte) {
                DWORD read = 0;
                if (!::ReadFile(source, &byte, 1, &read, nullptr)) {
                    return ::GetLastError() == ERROR_BROKEN_PIPE ? ByteRead::End : ByteRead::Failed;
                }
                return read == 1 ? ByteRead::Byte : ByteRead::End;
            },
            limit);
    }

  private:
    HANDLE Source() {
        const HANDLE standard = ::GetStdHandle(STD_INPUT_HANDLE);
        return IsValidHandle(standard) ? standard : parentConsole_.Handle();
    }

    win32::ParentConsole parentConsole_{"CONIN$"};
    std::optional<ConsoleCharacters> console_;
};

}  // namespace

std::unique_ptr<ConsoleInput> NativeConsoleInput() {
    return std::make_unique<Win32ConsoleInput>();
}

}  // namespace keyloom
