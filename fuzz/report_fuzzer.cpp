// The whole System Information report, built against a platform whose every answer comes from
// the fuzzer (fuzz_platform.h): lying lengths, buffers without NULs, lists and paths that grow on
// every call, huge counts and sizes, failures anywhere. The report must build, twice from one
// report object as the window does, and once more in the window itself; every time its text must
// be well formed: the lines of sysinfo/report_lines.h with their labels in order, the machine's
// and then a block for each drive, every line ended with CR LF, each value of the shape its line
// gives it, no NUL, and no longer than a bounded multiple of what the platform said.
//
// Input: the platform's answers, as fuzz_platform.cpp reads them.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_platform.h"
#include "sysinfo/report_lines.h"
#include "sysinfo/system_info_window.h"
#include "sysinfo/system_report.h"
#include "text/conversions.h"
#include "toolkit/application.h"
#include "toolkit/headless/headless_backend.h"

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        KEYLOOM_FUZZ_CHECK(end != std::string_view::npos);  // the last line has its line end too
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 2);
    }
    return lines;
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal integer without leading zeros, "-" before a negative one, within [lowest, highest].
bool IsInteger(std::string_view text, long double lowest, long double highest) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = negative ? text.substr(1) : text;
    if (!IsDigits(digits) || (digits.size() > 1 && digits[0] == '0') || digits.size() > 20 ||
        (negative && digits == "0")) {
        return false;
    }
    const long double value = std::stold(std::string(text));
    return value >= lowest && value <= highest;
}

// PutPoints' grouping of a positive byte count: "1.234.567".
bool IsGroupedCount(std::string_view text) {
    const std::size_t first = text.find('.');
    const std::string_view lead = text.substr(0, first);
    if (!IsDigits(lead) || lead.size() > 3 || lead[0] == '0') {
        return false;
    }
    for (std::size_t at = first; at != std::string_view::npos; at += 4) {
        if (at + 4 > text.size() || text[at] != '.' || !IsDigits(text.substr(at + 1, 3))) {
            return false;
        }
        if (at + 4 == text.size()) {
            break;
        }
    }
    return true;
}

bool IsDirectory(std::string_view text) {
    return text.empty() || text.ends_with('\\') || text.ends_with('/');
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

// The value of a line that must begin with its label.
std::string_view Value(std::string_view line, std::string_view label) {
    KEYLOOM_FUZZ_CHECK(line.starts_with(label));
    return line.substr(label.size());
}

std::string_view Amount(std::string_view value, std::string_view unit) {
    KEYLOOM_FUZZ_CHECK(value.ends_with(unit));
    return value.substr(0, value.size() - unit.size());
}

constexpr long double kInt16 = 32767, kInt32 = 2147483647.0L, kUint64 = 18446744073709551615.0L;

// Whether a machine line's value has the shape of what gives it.
bool IsMachineValue(keyloom::MachineAnswer answer, std::string_view value) {
    using keyloom::MachineAnswer;
    switch (answer) {
        case MachineAnswer::SystemName:
        case MachineAnswer::UserName:
        case MachineAnswer::ComputerName:
            return true;
        case MachineAnswer::SystemVersion: {
            const std::size_t dot = value.find('.', 1);
            return dot != std::string_view::npos &&
                   IsInteger(value.substr(0, dot), -kInt16 - 1, kInt16) &&
                   IsInteger(value.substr(dot + 1), -kInt16 - 1, kInt16);
        }
        case MachineAnswer::WindowsDirectory:
        case MachineAnswer::SystemDirectory:
        case MachineAnswer::TempDirectory:
            return IsDirectory(value);
        case MachineAnswer::KeyboardType:
            return IsOneOf(value,
                           {"", "IBM PC/XT or compatible (83 key)", "Olivetti \"ico\" (102 key)",
                            "IBM PC/AT or compatible (84 key)", "IBM enhanced (101 or 102 key)",
                            "Nokia 1050 or compatible", "Nokia 9140 or compatible", "Japanese"});
        case MachineAnswer::FunctionKeys:
            return IsInteger(value, 0, 255);
        case MachineAnswer::ProcessorCount:
            return IsInteger(value, -kInt32 - 1, kInt32);
        case MachineAnswer::ProcessorMask:
            return IsInteger(value, 0, kUint64);
        case MachineAnswer::ProcessorType:
            return IsOneOf(value, {"", "80386", "80486", "Intel Pentium"});
        case MachineAnswer::TotalRam:
        case MachineAnswer::FreeRam:
            return IsInteger(Amount(value, " Kb"), 0, kUint64);
        case MachineAnswer::RamUsed:
            return IsInteger(Amount(value, " %"), 0, 255);
        case MachineAnswer::RemovableDrives:
        case MachineAnswer::FixedDrives:
        case MachineAnswer::CdRomDrives:
        case MachineAnswer::RamDrives:
        case MachineAnswer::NetworkDrives:
            // A count of drives: never negative, however many there are.
            return IsInteger(value, 0, kInt16);
        case MachineAnswer::None:
            return value.empty();
    }
    return false;
}

// A drive's block, the lines of the report from `at` on: each begins with its label, and has the
// value of what gives it.
void CheckDriveBlock(const std::vector<std::string_view>& lines, std::size_t at) {
    using keyloom::DriveAnswer;
    using keyloom::kDriveBlockLines;
    std::array<std::string_view, std::size(kDriveBlockLines)> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = Value(lines[at + i], kDriveBlockLines[i].label);
    }
    const auto value = [&](DriveAnswer answer) {
        std::size_t i = 0;
        while (i < std::size(kDriveBlockLines) && kDriveBlockLines[i].answer != answer) {
            ++i;
        }
        KEYLOOM_FUZZ_CHECK(i < std::size(kDriveBlockLines));  // every answer has its line
        return values[i];
    };
    KEYLOOM_FUZZ_CHECK(value(DriveAnswer::None).empty());
    const std::string_view root = value(DriveAnswer::Root);
    KEYLOOM_FUZZ_CHECK(root.size() > 2 && root.ends_with(" :"));
    KEYLOOM_FUZZ_CHECK(IsOneOf(
        value(DriveAnswer::DriveType),
        {"", "Removable drive", "Fixed drive", "Network drive", "CD-ROM drive", "RAM-disk"}));
    const std::string_view total = value(DriveAnswer::TotalSpace);
    const std::string_view free = value(DriveAnswer::FreeSpace);
    const std::string_view label = value(DriveAnswer::VolumeLabel);
    const std::string_view serial = value(DriveAnswer::SerialNumber);
    if (total == "No disk loaded") {
        KEYLOOM_FUZZ_CHECK(free == "-" && label == "-" && serial == "-");
        return;
    }
    KEYLOOM_FUZZ_CHECK(IsGroupedCount(Amount(total, " Bytes")));
    const std::string_view freeCount = Amount(free, " Bytes");
    KEYLOOM_FUZZ_CHECK(freeCount == "0" || IsGroupedCount(freeCount));
    KEYLOOM_FUZZ_CHECK(serial.size() == 9 && serial[4] == '-');
    for (std::size_t i = 0; i < serial.size(); ++i) {
        KEYLOOM_FUZZ_CHECK(i == 4 || (serial[i] >= '0' && serial[i] <= '9') ||
                           (serial[i] >= 'A' && serial[i] <= 'F'));
    }
}

// The report's lines are those of sysinfo/report_lines.h: the machine's, then a whole block for
// each drive.
void CheckWellFormed(std::string_view report) {
    using keyloom::kDriveBlockLines;
    using keyloom::kMachineLines;
    KEYLOOM_FUZZ_CHECK(report.find('\0') == std::string_view::npos);
    // Whatever the platform's names hold, the report's only controls are its line ends, and it
    // stays UTF-8.
    for (std::size_t i = 0; i < report.size(); ++i) {
        const auto byte = static_cast<unsigned char>(report[i]);
        const bool lineEnd = (byte == '\r' && i + 1 < report.size() && report[i + 1] == '\n') ||
                             (byte == '\n' && i > 0 && report[i - 1] == '\r');
        KEYLOOM_FUZZ_CHECK(lineEnd || (byte >= 0x20 && byte != 0x7F));
    }
    KEYLOOM_FUZZ_CHECK(keyloom::text::Utf8(keyloom::text::Utf16(report)) == report);
    const std::vector<std::string_view> lines = Lines(report);
    KEYLOOM_FUZZ_CHECK(lines.size() >= std::size(kMachineLines));
    for (std::size_t i = 0; i < std::size(kMachineLines); ++i) {
        KEYLOOM_FUZZ_CHECK(
            IsMachineValue(kMachineLines[i].answer, Value(lines[i], kMachineLines[i].label)));
    }

    constexpr std::size_t kBlockLines = std::size(kDriveBlockLines);
    KEYLOOM_FUZZ_CHECK((lines.size() - std::size(kMachineLines)) % kBlockLines == 0);
    for (std::size_t at = std::size(kMachineLines); at < lines.size(); at += kBlockLines) {
        CheckDriveBlock(lines, at);
    }
}

// What the report says beyond the platform's own texts: the labels, numbers and names of its
// machine lines, and those of one drive block for each root the platform listed.
bool IsBounded(std::string_view report, std::uint64_t delivered) {
    return report.size() <= 8192 + 256 * delivered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    keyloom::fuzzing::FuzzPlatform platform(provider);

    keyloom::SystemReport report(platform);
    for (int build = 0; build < 2; ++build) {
        const std::string text = report.Build();
        if (build == 0 && std::getenv("KEYLOOM_FUZZ_SHOW") != nullptr) {
            std::fwrite(text.data(), 1, text.size(), stderr);
        }
        CheckWellFormed(text);
        KEYLOOM_FUZZ_CHECK(IsBounded(text, platform.Delivered()));
        // A report of tens of thousands of drives is checked once: building it again, and in the
        // window, would only make the fuzzer slower.
        constexpr std::size_t kLargeReport = 1024 * 1024;
        if (text.size() > kLargeReport) {
            return 0;
        }
    }

    keyloom::toolkit::HeadlessBackend backend;
    keyloom::toolkit::Application application(backend);
    application.Provide<keyloom::frmSystemInfo>([&platform](keyloom::toolkit::Application& a) {
        return std::make_unique<keyloom::frmSystemInfo>(a, platform);
    });
    application.Show<keyloom::frmSystemInfo>();
    const std::u16string shown = backend.TextOf("frmSystemInfo", "Text1");
    const std::u16string firstLabel = keyloom::text::Utf16(keyloom::kMachineLines[0].label);
    KEYLOOM_FUZZ_CHECK(shown.starts_with(firstLabel) && shown.ends_with(u"\r\n"));
    KEYLOOM_FUZZ_CHECK(shown.find(u'\0') == std::u16string::npos);
    return 0;
}
