#include "app/command_line.h"

#include <algorithm>
#include <string>
#include <variant>

#include "app/password_command.h"
#include "app/product.h"
#include "app/usage_note.h"
#include "sysinfo/system_report.h"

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

int Print(Console& console, std::string_view text) {
    if (console.Write(ConsoleStream::Output, text)) {
        return kDone;
    }
    console.Write(ConsoleStream::Error, "keyloom: the output could not be written\r\n");
    return kNotWritten;
}

int UsageError(Console& console, std::string_view problem) {
    console.Write(ConsoleStream::Error,
                  "keyloom: " + std::string(problem) + "; try 'keyloom --help'\r\n");
    return kUsageError;
}

}  // namespace

std::optional<int> RunCommandLine(std::span<const std::string_view> arguments,
                                  const CommandLineSystem& system) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    // As in GNU's programs, --help and --version win over whatever else the line holds.
    for (const std::string_view argument : arguments) {
        if (argument == "--help") {
            return Print(system.console, std::string(kUsage) + std::string(UsageNote()));
        }
        if (argument == "--version") {
            return Print(system.console,
                         std::string(kProductName) + " " + std::string(kVersion) + "\r\n");
        }
    }
    const bool password = std::ranges::find(arguments, "--password") != arguments.end();
    if (password && arguments.size() > 1) {
        // Not echoed back: the rest of the line may be the very name and number, which belong
        // on standard input, out of sight of the machine's other users.
        return UsageError(system.console,
                          "--password reads the name and the telephone number from standard "
                          "input, not from the command line");
    }
    for (const std::string_view argument : arguments) {
        if (argument != "--report" && argument != "--password") {
            return UsageError(system.console, "unknown option '" + std::string(argument) + "'");
        }
    }
    if (arguments.size() > 1) {
        return UsageError(system.console, "one option at a time");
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
