#include "platform/posix/volume/volume_identity.h"

#include <blkid/blkid.h>
#include <libudev.h>
#include <sys/sysmacros.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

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

struct UdevDeleter {
    void operator()(udev* context) const { udev_unref(context); }
};
struct UdevDeviceDeleter {
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

// The byte of two hex digits; empty when they are not both hex digits.
std::optional<char> HexByte(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return static_cast<char>(value);
}

}  // namespace

std::string DecodeUdevLinkName(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            if (const auto byte = HexByte(name.substr(i + 2, 2))) {
                text += *byte;
                i += 3;
                continue;
            }
        }
        text += name[i];
    }
    return text;
}

std::optional<VolumeIdentity> VolumeIdentityFromUdevProperties(const UdevProperty& property) {
    const auto nonEmpty = [&property](const char* name) {
        auto value = property(name);
        return value ? NonEmpty(*std::move(value)) : std::nullopt;
    };
    const auto decoded = [&property](const char* name) {
        const auto value = property(name);
        return value ? NonEmpty(DecodeUdevLinkName(*value)) : std::nullopt;
    };
    // The plain values have spaces and other unsafe bytes replaced ("My_Disk"); the encoded ones
    // keep the bytes the file system holds.
    auto uuid = decoded("ID_FS_UUID_ENC");
    auto label = decoded("ID_FS_LABEL_ENC");
    VolumeIdentity identity{uuid ? std::move(uuid) : nonEmpty("ID_FS_UUID"),
                            label ? std::move(label) : nonEmpty("ID_FS_LABEL")};
    if (!nonEmpty("ID_FS_TYPE") && !identity.uuid && !identity.label) {
        return std::nullopt;
    }
    return identity;
}

std::optional<VolumeIdentity> UdevVolumeIdentity(DeviceNumber device) {
    const std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!context) {
        return std::nullopt;
    }
    const std::unique_ptr<udev_device, UdevDeviceDeleter> node(
        udev_device_new_from_devnum(context.get(), 'b', makedev(device.major, device.minor)));
    if (!node) {
        return std::nullopt;
    }
    return VolumeIdentityFromUdevProperties(
        [&node](const char* name) -> std::optional<std::string> {
            const char* value = udev_device_get_property_value(node.get(), name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        });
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

VolumeIdentity ReadVolumeIdentity(const UdevIdentityQuery& askUdev, DeviceNumber device,
                                  const std::optional<std::string>& deviceNode) {
    // Major number 0 is the kernel's anonymous devices, which are no block devices: nothing has
    // a volume identity of them, unless the mount names a device node of its own.
    if (device.major == 0 && !deviceNode) {
        return {};
    }
    // udev probed the device with the privileges it runs with, which a user reading the device
    // node often lacks.
    if (auto recorded = device.major != 0 ? askUdev(device) : std::nullopt) {
        return *std::move(recorded);
    }
    const auto node = deviceNode ? deviceNode : DeviceNodeOf(device);
    return node ? ProbeVolumeIdentity(*node) : VolumeIdentity{};
}

}  // namespace keyloom::posix
