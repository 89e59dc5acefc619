#include "platform/posix/volume_identity.h"

#include "platform/posix/volume_id.h"

namespace keyloom::posix {
namespace {

std::optional<std::string> NonEmpty(std::string text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<VolumeIdentity> VolumeIdentityFromUdevData(std::string_view text) {
    constexpr std::string_view kProperty = "E:";
    bool hasType = false;
    std::optional<std::string> uuid, encodedUuid, label, encodedLabel;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.starts_with(kProperty)) {
            continue;
        }
        line.remove_prefix(kProperty.size());
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "ID_FS_TYPE") {
            hasType = !value.empty();
        } else if (key == "ID_FS_UUID") {
            uuid = NonEmpty(std::string(value));
        } else if (key == "ID_FS_UUID_ENC") {
            encodedUuid = NonEmpty(DecodeUdevLinkName(value));
        } else if (key == "ID_FS_LABEL") {
            label = NonEmpty(std::string(value));
        } else if (key == "ID_FS_LABEL_ENC") {
            encodedLabel = NonEmpty(DecodeUdevLinkName(value));
        }
    }
    // The plain values have spaces and other unsafe bytes replaced ("My_Disk"); the encoded ones
    // keep the bytes the file system holds.
    VolumeIdentity identity{encodedUuid ? encodedUuid : uuid, encodedLabel ? encodedLabel : label};
    if (!hasType && !identity.uuid && !identity.label) {
        return std::nullopt;
    }
    return identity;
}

}  // namespace keyloom::posix
