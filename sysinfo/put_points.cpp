#include <cstdint>
#include <string>

#include "sysinfo/system.h"

namespace keyloom {

std::string System::PutPoints(std::int64_t lngNumber) {
    // The magnitude in unsigned arithmetic, so the most negative number has one too.
    const auto magnitude = lngNumber < 0 ? 0 - static_cast<std::uint64_t>(lngNumber)
                                         : static_cast<std::uint64_t>(lngNumber);
    const std::string digits = std::to_string(magnitude);
    const std::size_t leading = (digits.size() - 1) % 3 + 1;

    std::string grouped = lngNumber < 0 ? "-" : "";
    grouped.append(digits, 0, leading);
    for (std::size_t group = leading; group < digits.size(); group += 3) {
        grouped += '.';
        grouped.append(digits, group, 3);
    }
    return grouped;
}

}  // namespace keyloom
