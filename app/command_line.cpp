#include "app/command_line.h"

#include <algorithm>
#include <string>
#include <variant>

#include "app/error_line.h"
#include "app/password_command.h"
#include "app/product.h"
#include "app/usage_note.h"
#include "sysinfo/system_report.h"
#include "sysinfo/visible_text.h"

namespace keyloom {
namespace {

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: keyloom [--report | --password | --help | --version]\r\n"
    "Turns a name and a telephone number into a password, in a window of its own.\r\n"
    "\r\n"
    "  --report    print the System Information report and exit\r\n"
    "  --password  read a name, then a telephone number, a line each from standard\r\n"
    "              input, and print their password as the window shows it\r\n"
    "  --help      print this help and exit\r\n"
    "  --version   print the version and exit\r\n"
    "\r\n"
    "With no option the program opens its windows.\r\n";

constexpr std::string_view kBugReports =
    "\r\n"
    "Report bugs to The Keyloom developers <maintainers@keyloom.example>.\r\n";

constexpr std::string_view kCopyright =
    "Copyright (C) 2026 The Keyloom developers\r\n"
    "License: proprietary; all rights reserved.\r\n";

int Print(Console& console, std::string_view text) {
    if (console.Write(ConsoleStream::Output, text)) {
        return kDone;
    }
    // A reader that has read all it wanted (`head`) is told nothing: it has gone, and the
    // status says that the rest was not written.
    if (!console.ReaderHasGone()) {
        console.Write(ConsoleStream::Error, ErrorLine("the output could not be written"));
    }
    return kNotWritten;
}

int UsageError(Console& console, std::string_view problem) {
    console.Write(ConsoleStream::Error, ErrorLine(std::string(problem) + "; try 'keyloom --help'"));
    return kUsageError;
}

bool IsMode(std::string_view option) {
    return option == "--report" || option == "--password";
}

}  // namespace

std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  const CommandLineSystem& system) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    // As GNU's conventions have it, "--" ends the options; what follows it is no option.
    const auto optionsEnd = std::ranges::find(arguments, "--");
    const std::span<const std::string_view> options(arguments.begin(), optionsEnd);
    const std::span<const std::string_view> operands =
        optionsEnd == arguments.end() ? std::span<const std::string_view>()
                                      : std::span(optionsEnd + 1, arguments.end());
    // As in GNU's programs, --help and --version win over whatever else the line holds.
    for (const std::string_view option : options) {
        if (option == "--help") {
            return Print(system.console,
                         std::string(kUsage) + std::string(UsageNote()) + std::string(kBugReports));
        }
        if (option == "--version") {
            return Print(system.console, std::string(kProductName) + " " + std::string(kVersion) +
                                             "\r\n" + std::string(kCopyright));
        }
    }
    const bool password = std::ranges::find(options, "--password") != options.end();
    const bool onlyModes = operands.empty() && std::ranges::all_of(options, IsMode);
    if (password && options.size() > 1 && onlyModes &&
        std::ranges::find(options, "--report") != options.end()) {
        return UsageError(system.console, "--report and --password cannot be combined");
    }
    if (password && !onlyModes) {
        // Not echoed back: the rest of the line may be the very name and number, which belong
        // on standard input, out of sight of the machine's other users.
        return UsageError(system.console,
                          "--password reads the name and the telephone number from standard "
                          "input, not from the command line");
    }
    for (const std::string_view option : options) {
        if (!IsMode(option)) {
            return UsageError(system.console, "unknown option '" + VisibleText(option) + "'");
        }
    }
    if (!operands.empty()) {
        return UsageError(system.console,
                          "unexpected argument '" + VisibleText(operands.front()) + "'");
    }
    if (options.size() > 1) {
        return UsageError(system.console, "one option at a time");
    }
    if (options.empty()) {
        return std::nullopt;
    }
    if (password) {
        const auto line =
            ReadPassword(system.input, system.console, system.platform, system.generator);
        if (const int* status = std::get_if<int>(&line)) {
            return *status;
        }
        return Print(system.console, std::get<std::string>(line));
    }
    SystemReport report(system.platform);
    return Print(system.console, report.Build());
}

}  // namespace keyloom
