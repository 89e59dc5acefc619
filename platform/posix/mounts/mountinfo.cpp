#include "platform/posix/mounts/mountinfo.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace keyloom::posix {
namespace {

bool IsOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in path fields as "\ooo"; anything else
// after a backslash is taken as it stands.
std::string DecodeField(std::string_view field) {
    if (field.find('\\') == std::string_view::npos) {
        return std::string(field);
    }
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // "\ooo" with a first digit above 3 would not fit in a byte, so it is no escape.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] <= '3' &&
            IsOctalDigit(field[i + 1]) && IsOctalDigit(field[i + 2]) &&
            IsOctalDigit(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<DeviceNumber> ParseDeviceNumber(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const auto major = ParseNumber(text.substr(0, colon));
    const auto minor = ParseNumber(text.substr(colon + 1));
    if (!major || !minor) {
        return std::nullopt;
    }
    return DeviceNumber{*major, *minor};
}

// Fields are separated by single spaces; an empty source shows as two spaces in a row, so runs
// of spaces must not be merged. The fields go into a vector that the lines share.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t start = 0;
    while (true) {
        const auto space = line.find(' ', start);
        if (space == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
}

std::optional<MountEntry> ParseLine(std::string_view line, std::vector<std::string_view>& fields) {
    SplitFields(line, fields);
    constexpr std::size_t kFixedFields = 6;
    if (fields.size() < kFixedFields + 3) {
        return std::nullopt;
    }
    std::size_t separator = kFixedFields;
    while (separator < fields.size() && fields[separator] != "-") {
        ++separator;
    }
    if (separator + 2 >= fields.size()) {
        return std::nullopt;
    }
    const auto mountId = ParseNumber(fields[0]);
    const auto parentId = ParseNumber(fields[1]);
    const auto device = ParseDeviceNumber(fields[2]);
    if (!mountId || !parentId || !device || fields[4].empty() || fields[separator + 1].empty()) {
        return std::nullopt;
    }
    MountEntry entry;
    entry.mountId = *mountId;
    entry.parentId = *parentId;
    entry.device = *device;
    entry.root = DecodeField(fields[3]);
    entry.mountPoint = DecodeField(fields[4]);
    entry.fsType = DecodeField(fields[separator + 1]);
    entry.source = DecodeField(fields[separator + 2]);
    return entry;
}

}  // namespace

std::vector<MountEntry> ParseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        const auto line = text.substr(0, newline);
        if (auto entry = ParseLine(line, fields)) {
            entries.push_back(std::move(*entry));
        }
        if (newline == std::string_view::npos) {
            break;
        }
        text.remove_prefix(newline + 1);
    }
    return entries;
}

}  // namespace keyloom::posix
