/*
 * Copies texts with their terminating NULs into a caller's buffer, measuring first and writing
 * only when everything fits. The length reported on success leaves out the final NUL, while the
 * one reported for a short buffer includes it, so a caller can tell the two apart by comparing
 * with its buffer's size.
 */
#include "platform/text_buffers.h"

#include <algorithm>
#include <limits>

namespace keyloom {
namespace {

constexpr std::size_t kMaxLength = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::uint32_t WriteTextList(const std::vector<std::string>& texts, std::uint32_t bufferLength,
                            char* buffer) {
    // Starts at one for the closing NUL: "ab" and "c" need 1 + 3 + 2 = 6, and success returns 5.
    std::size_t needed = 1;
    for (const auto& text : texts) {
        needed += text.size() + 1;
        if (needed > kMaxLength) {
            return 0;
        }
    }
    if (needed > bufferLength) {
        return static_cast<std::uint32_t>(needed);
    }
    char* next = buffer;
    for (const auto& text : texts) {
        next = std::ranges::copy(text, next).out;
        *next++ = '\0';
    }
    *next = '\0';
    return static_cast<std::uint32_t>(needed - 1);
}

std::uint32_t WriteText(std::string_view text, char* buffer, std::uint32_t bufferLength) {
    // Equality is refused too, since the NUL would take the needed length past 32 bits.
    if (text.size() >= kMaxLength) {
        return 0;
    }
    const std::size_t needed = text.size() + 1;
    if (needed > bufferLength) {
        return static_cast<std::uint32_t>(needed);
    }
    *std::ranges::copy(text, buffer).out = '\0';
    return static_cast<std::uint32_t>(text.size());
}

bool WriteName(std::string_view name, char* buffer, std::uint32_t& size) {
    if (name.size() >= kMaxLength) {
        return false;
    }
    const std::size_t needed = name.size() + 1;
    if (needed > size) {
        size = static_cast<std::uint32_t>(needed);
        return false;
    }
    *std::ranges::copy(name, buffer).out = '\0';
    size = static_cast<std::uint32_t>(name.size());
    return true;
}

}  // namespace keyloom
