#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace keyloom {

// How the reading of one line of standard input ended.
enum class InputStatus {
    Line,        // a line, ended by a line end or by the end of the input
    End,         // the input had ended before the line began
    TooLong,     // the line ran past the limit; the rest of the input is left unread
    Unreadable,  // the system could not read the input
};

struct InputLine {
    InputStatus status = InputStatus::End;
    // The line's bytes as UTF-8 (as read; they may not be UTF-8 at all), without its line end.
    std::string text;
    // Whether a line end closed the line; false when the input ended on it.
    bool endedByLineEnd = false;
};

// The standard input of the program when it is started from a command line.
class ConsoleInput {
  public:
    virtual ~ConsoleInput() = default;

    // Whether a person types the input at a terminal (a console window on Windows), who is then
    // to be told what to type.
    virtual bool IsTerminal() = 0;

    // Whether the input is a console window that a program of the window subsystem shares with
    // the prompt that started it. Such a prompt need not wait for the program and may go on
    // reading the same console, so that each would take part of what is typed.
    virtual bool IsSharedWithPrompt() = 0;

    // The next line, LF or CR LF ended, of at most `limit` bytes. Nothing past its line end is
    // read, so that the rest of the input stays for whoever reads it next.
    virtual InputLine ReadLine(std::size_t limit) = 0;
};

// The standard input of the system the program runs on; each backend folder defines it once.
std::unique_ptr<ConsoleInput> NativeConsoleInput();

}  // namespace keyloom
