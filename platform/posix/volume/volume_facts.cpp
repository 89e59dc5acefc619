#include "platform/posix/volume/volume_facts.h"

#include <charconv>

namespace keyloom::posix {
namespace {

// The text up to the next NUL, taken off the front; false when there is no NUL.
bool TakeField(std::string_view& text, std::string_view& field) {
    const auto end = text.find('\0');
    if (end == std::string_view::npos) {
        return false;
    }
    field = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

bool ParseDevice(std::string_view text, DeviceNumber& device) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const auto major = std::from_chars(text.data(), text.data() + colon, device.major);
    const auto minor =
        std::from_chars(text.data() + colon + 1, text.data() + text.size(), device.minor);
    return major.ec == std::errc() && major.ptr == text.data() + colon && minor.ec == std::errc() &&
           minor.ptr == text.data() + text.size();
}

}  // namespace

std::string EncodeQuestion(const VolumeQuestion& question) {
    std::string text = question.mountPoint;
    text += '\0';
    text += question.source;
    text += '\0';
    text += std::to_string(question.device.major) + ":" + std::to_string(question.device.minor);
    text += '\0';
    return text;
}

bool DecodeQuestion(std::string_view& text, VolumeQuestion& question) {
    std::string_view rest = text;
    std::string_view mountPoint;
    std::string_view source;
    std::string_view device;
    if (!TakeField(rest, mountPoint) || mountPoint.empty() || !TakeField(rest, source) ||
        !TakeField(rest, device) || !ParseDevice(device, question.device)) {
        return false;
    }
    question.mountPoint = mountPoint;
    question.source = source;
    text = rest;
    return true;
}

}  // namespace keyloom::posix
