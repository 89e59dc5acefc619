#include "app/command_line.h"

#include <string>

#include "app/product.h"
#include "sysinfo/system_report.h"

namespace keyloom {
namespace {

constexpr int kDone = 0;
constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: keyloom [--report | --help | --version]\r\n"
    "Turns a name and a telephone number into a password, in a window of its own.\r\n"
    "\r\n"
    "  --report   print the System Information report and exit\r\n"
    "  --help     print this help and exit\r\n"
    "  --version  print the version and exit\r\n"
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

std::optional<int> RunCommandLine(std::span<const std::string_view> arguments, Platform& platform,
                                  Console& console) {
    if (arguments.empty()) {
        return std::nullopt;
    }
    const std::string_view option = arguments.front();
    if (option != "--report" && option != "--help" && option != "--version") {
        return UsageError(console, "unknown option '" + std::string(option) + "'");
    }
    if (arguments.size() > 1) {
        return UsageError(console, "one option at a time");
    }
    if (option == "--help") {
        return Print(console, kUsage);
    }
    if (option == "--version") {
        return Print(console, std::string(kProductName) + " " + std::string(kVersion) + "\r\n");
    }
    SystemReport report(platform);
    return Print(console, report.Build());
}

}  // namespace keyloom
