/*
 * Turns the text of /proc/meminfo into byte amounts and a load percentage. One pass gathers the
 * usable lines into a map in KiB, the wanted figures are then looked up by name, and the
 * conversion to bytes comes last, relying on the range checks made before it. If the total or the
 * available amount is missing, the whole result stays at its defaults rather than being half
 * filled.
 */
#include "platform/posix/texts/meminfo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace keyloom::posix {
namespace {

constexpr std::uint64_t kBytesPerKib = 1024;

// Each line is "Name:  <number> kB"; amounts are kept in KiB, and only those that stay
// representable in bytes.
std::map<std::string, std::uint64_t, std::less<>> ParseAmounts(std::string_view text) {
    std::map<std::string, std::uint64_t, std::less<>> amounts;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

        const auto colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            continue;
        }
        const auto name = line.substr(0, colon);
        line.remove_prefix(colon + 1);
        // On a line with nothing after the colon the search gives npos; the clamp to the line's
        // size leaves an empty number, which from_chars rejects.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        std::uint64_t kib = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kib);
        const std::string_view unit(end, static_cast<std::size_t>(line.data() + line.size() - end));
        // The unit may be missing, as on the HugePages_Total line, but anything else after the
        // number drops the line.
        if (error != std::errc() || (unit != " kB" && !unit.empty()) ||
            kib > std::numeric_limits<std::uint64_t>::max() / kBytesPerKib) {
            continue;
        }
        amounts.insert_or_assign(std::string(name), kib);
    }
    return amounts;
}

std::optional<std::uint64_t> Find(const std::map<std::string, std::uint64_t, std::less<>>& amounts,
                                  std::string_view name) {
    const auto found = amounts.find(name);
    if (found == amounts.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::uint64_t> AvailableKib(
    const std::map<std::string, std::uint64_t, std::less<>>& amounts) {
    if (const auto available = Find(amounts, "MemAvailable")) {
        return available;
    }
    const auto free = Find(amounts, "MemFree");
    const auto buffers = Find(amounts, "Buffers");
    const auto cached = Find(amounts, "Cached");
    if (!free || !buffers || !cached) {
        return std::nullopt;
    }
    // Three amounts each below 2^54 cannot wrap 64 bits, yet their sum can pass the limit for
    // bytes, so it is checked again.
    const std::uint64_t sum = *free + *buffers + *cached;
    if (sum > std::numeric_limits<std::uint64_t>::max() / kBytesPerKib) {
        return std::nullopt;
    }
    return sum;
}

}  // namespace

MemoryStatus MemoryStatusFromMeminfo(std::string_view text) {
    const auto amounts = ParseAmounts(text);
    const auto totalKib = Find(amounts, "MemTotal");
    const auto availableKib = AvailableKib(amounts);
    if (!totalKib || !availableKib) {
        return {};
    }
    MemoryStatus status;
    status.totalPhys = *totalKib * kBytesPerKib;
    status.availPhys = *availableKib * kBytesPerKib;
    // A total of 0 would divide by zero, so the load keeps its default.
    if (*totalKib > 0) {
        // Amounts in KiB are below 2^54, so the product by 100 cannot overflow.
        const std::uint64_t usedKib = *totalKib > *availableKib ? *totalKib - *availableKib : 0;
        // Adding half the total rounds to the nearest percent: 5000 used of 8000 is (500000 +
        // 4000) / 8000 = 63.
        status.memoryLoad = static_cast<std::uint32_t>((usedKib * 100 + *totalKib / 2) / *totalKib);
    }
    return status;
}

}  // namespace keyloom::posix
