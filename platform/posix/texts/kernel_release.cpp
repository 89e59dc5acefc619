#include "platform/posix/texts/kernel_release.h"

#include <charconv>

namespace keyloom::posix {
namespace {

// Reads the number at the front of text and drops it from text.
std::optional<std::uint32_t> TakeNumber(std::string_view& text) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool TakeDot(std::string_view& text) {
    if (!text.starts_with('.')) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

}  // namespace

std::optional<KernelVersion> ParseKernelRelease(std::string_view release) {
    const auto major = TakeNumber(release);
    if (!major || !TakeDot(release)) {
        return std::nullopt;
    }
    const auto minor = TakeNumber(release);
    if (!minor) {
        return std::nullopt;
    }
    KernelVersion version{*major, *minor, 0};
    if (TakeDot(release) && !release.empty() && release.front() >= '0' && release.front() <= '9') {
        const auto patch = TakeNumber(release);
        if (!patch) {
            return std::nullopt;
        }
        version.patch = *patch;
    }
    return version;
}

}  // namespace keyloom::posix
