#include "platform/posix/volume_identity.h"

#include <blkid/blkid.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/posix/text_file.h"
#include "platform/posix/volume_id.h"

namespace keyloom::posix {
namespace {

struct ProbeDeleter {
    void operator()(blkid_probe probe) const { blkid_free_probe(probe); }
};
using Probe = std::unique_ptr<std::remove_pointer_t<blkid_probe>, ProbeDeleter>;

struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};

std::optional<std::string> NonEmpty(std::string text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ProbedValue(blkid_probe probe, const char* name) {
    const char* data = nullptr;
    std::size_t size = 0;
    if (blkid_probe_lookup_value(probe, name, &data, &size) != 0 || data == nullptr) {
        return std::nullopt;
    }
    // The size counts the terminating NUL.
    return NonEmpty(std::string(data, ::strnlen(data, size)));
}

std::optional<std::string> DeviceNodeOf(DeviceNumber device) {
    // Major 0 numbers the anonymous devices of virtual file systems; looking one up would only
    // search all of /dev in vain.
    if (device.major == 0) {
        return std::nullopt;
    }
    const std::unique_ptr<char, FreeDeleter> name(
        blkid_devno_to_devname(makedev(device.major, device.minor)));
    if (!name) {
        return std::nullopt;
    }
    return std::string(name.get());
}

std::optional<VolumeIdentity> ReadUdevVolumeIdentity(const std::string& directory,
                                                     DeviceNumber device) {
    const auto record = ReadTextFile(directory + "/b" + std::to_string(device.major) + ":" +
                                     std::to_string(device.minor));
    return record ? VolumeIdentityFromUdevData(*record) : std::nullopt;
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

VolumeIdentity ProbeVolumeIdentity(const std::string& path) {
    // The low-level probe reads the superblock and nothing else; the tag API would read and
    // write blkid's cache file.
    const Probe probe(blkid_new_probe_from_filename(path.c_str()));
    if (!probe || blkid_probe_enable_superblocks(probe.get(), 1) != 0 ||
        blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID) !=
            0 ||
        blkid_do_safeprobe(probe.get()) != 0) {
        return {};
    }
    return {ProbedValue(probe.get(), "UUID"), ProbedValue(probe.get(), "LABEL")};
}

VolumeIdentity ReadVolumeIdentity(const std::string& udevDataDirectory, DeviceNumber device,
                                  const std::optional<std::string>& deviceNode) {
    // Major number 0 is the kernel's anonymous devices, which are no block devices: nothing has
    // a volume identity of them, unless the mount names a device node of its own.
    if (device.major == 0 && !deviceNode) {
        return {};
    }
    // udev probed the device with the privileges it runs with, which a user reading the device
    // node often lacks.
    if (auto recorded = ReadUdevVolumeIdentity(udevDataDirectory, device)) {
        return *std::move(recorded);
    }
    const auto node = deviceNode ? deviceNode : DeviceNodeOf(device);
    return node ? ProbeVolumeIdentity(*node) : VolumeIdentity{};
}

}  // namespace keyloom::posix
