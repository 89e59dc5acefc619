/*
 * Carries questions about mounts as text and merges the records that answer them. EncodeQuestion
 * writes four NUL-closed fields which DecodeQuestion takes off in the same order, so the two must
 * change together. TakePart copies only the fields of the record's own part, so the two records of
 * a mount can arrive in either order without wiping each other out.
 */
#include "platform/posix/volume/volume_facts.h"

#include <algorithm>
#include <charconv>
#include <iterator>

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
    // Each number must fill its side of the colon: "8:1" passes, while "8:", "8:1x" and a number
    // too large for its field fail.
    return major.ec == std::errc() && major.ptr == text.data() + colon && minor.ec == std::errc() &&
           minor.ptr == text.data() + text.size();
}

}  // namespace

void TakePart(const VolumeFacts& record, VolumeFacts& known) {
    // A kSlow record changes nothing but this index, since neither branch below takes it.
    known.index = record.index;
    if (record.part == VolumeFacts::Part::kPlace) {
        known.placeAnswered = true;
        known.pointExamined = record.pointExamined;
        known.pointIsDirectory = record.pointIsDirectory;
        known.sizesKnown = record.sizesKnown;
        known.blocks = record.blocks;
        known.freeBlocks = record.freeBlocks;
        known.availableBlocks = record.availableBlocks;
        known.fragmentSize = record.fragmentSize;
        known.nameMax = record.nameMax;
    } else if (record.part == VolumeFacts::Part::kDevice) {
        known.deviceAnswered = true;
        known.sourceIsBlockDevice = record.sourceIsBlockDevice;
        known.sourceDevice = record.sourceDevice;
        std::copy(std::begin(record.uuid), std::end(record.uuid), known.uuid);
        std::copy(std::begin(record.label), std::end(record.label), known.label);
        // Texts that came without their NUL are cut, never read past their room.
        known.uuid[sizeof known.uuid - 1] = '\0';
        known.label[sizeof known.label - 1] = '\0';
    }
}

std::string EncodeQuestion(const VolumeQuestion& question) {
    std::string text = question.mountPoint;
    // Appended as a char, because the literal "\0" would count as an empty C string and add
    // nothing.
    text += '\0';
    text += question.source;
    text += '\0';
    text += std::to_string(question.device.major) + ":" + std::to_string(question.device.minor);
    text += '\0';
    text += question.examinePoint ? '1' : '0';
    text += '\0';
    return text;
}

bool DecodeQuestion(std::string_view& text, VolumeQuestion& question) {
    // Fields are taken from a copy, so the caller's text moves on only once the whole question has
    // been accepted. The question itself may already hold a new device number when a later field
    // fails.
    std::string_view rest = text;
    std::string_view mountPoint;
    std::string_view source;
    std::string_view device;
    std::string_view examinePoint;
    // The tests run left to right, which fixes the field order: "/mnt", "/dev/sda1", "8:1", "1".
    // The source may be empty, the mount point may not.
    if (!TakeField(rest, mountPoint) || mountPoint.empty() || !TakeField(rest, source) ||
        !TakeField(rest, device) || !ParseDevice(device, question.device) ||
        !TakeField(rest, examinePoint) || (examinePoint != "0" && examinePoint != "1")) {
        return false;
    }
    question.examinePoint = examinePoint == "1";
    // The views point into the caller's buffer; assigning them to strings copies the text, so the
    // question can outlive it.
    question.mountPoint = mountPoint;
    question.source = source;
    text = rest;
    return true;
}

}  // namespace keyloom::posix
