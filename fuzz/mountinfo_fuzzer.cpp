// The mount table's parser and the drive list made from it, on any text. Every entry read from
// it is written again as the kernel writes one (space, tab, newline and backslash of the path
// fields as "\ooo") and must read back as the same entry, so a decoded field holds no escape
// that the kernel's spelling would not give back. Whatever the tree of mounts the table makes,
// loops and all, the mounts that others hide are found, and a mount with another on top of it is
// among them. The drives are the mount points of the table in the order they first appear, each
// once, answered by its last mount that no other hides, as worked out here; and the snapshot of
// them finds each by its root, also after it has been moved.
//
// Input: the text of /proc/self/mountinfo.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/posix/mounts/drive_roots.h"
#include "platform/posix/mounts/drive_snapshot.h"
#include "platform/posix/mounts/hidden_mounts.h"
#include "platform/posix/mounts/mountinfo.h"

namespace {

using keyloom::posix::MountEntry;

// The kernel's mangling of a path field (fs/proc_namespace.c).
std::string Spelled(std::string_view field) {
    std::string spelled;
    for (const char c : field) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
            const auto byte = static_cast<unsigned char>(c);
            spelled += '\\';
            spelled += static_cast<char>('0' + (byte >> 6));
            spelled += static_cast<char>('0' + (byte >> 3 & 7));
            spelled += static_cast<char>('0' + (byte & 7));
        } else {
            spelled += c;
        }
    }
    return spelled;
}

std::string Line(const MountEntry& entry) {
    return std::to_string(entry.mountId) + " " + std::to_string(entry.parentId) + " " +
           std::to_string(entry.device.major) + ":" + std::to_string(entry.device.minor) + " " +
           Spelled(entry.root) + " " + Spelled(entry.mountPoint) + " rw,relatime shared:1 - " +
           Spelled(entry.fsType) + " " + Spelled(entry.source) + " rw\n";
}

bool Same(const MountEntry& a, const MountEntry& b) {
    return a.mountId == b.mountId && a.parentId == b.parentId && a.device == b.device &&
           a.root == b.root && a.mountPoint == b.mountPoint && a.fsType == b.fsType &&
           a.source == b.source;
}

bool IsUnder(std::string_view path, std::string_view tree) {
    return path == tree || (path.size() > tree.size() && path.substr(0, tree.size()) == tree &&
                            path[tree.size()] == '/');
}

// Each mount point once, where it first appears, answered by the last mount on it that no other
// hides.
std::vector<MountEntry> ExpectedDrives(const std::vector<MountEntry>& mounts,
                                       const std::vector<bool>& reachable) {
    std::vector<MountEntry> drives;
    std::vector<std::string> seen;
    for (const MountEntry& mount : mounts) {
        if (std::find(seen.begin(), seen.end(), mount.mountPoint) != seen.end()) {
            continue;
        }
        seen.push_back(mount.mountPoint);
        const MountEntry* last = nullptr;
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            if (reachable[i] && mounts[i].mountPoint == mount.mountPoint) {
                last = &mounts[i];
            }
        }
        if (last != nullptr && !keyloom::posix::IsPseudoFilesystem(last->fsType) &&
            !IsUnder(last->mountPoint, "/proc") && !IsUnder(last->mountPoint, "/sys")) {
            drives.push_back(*last);
        }
    }
    return drives;
}

bool CanBeRoot(const MountEntry& mount) {
    return mount.mountId % 3 != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<MountEntry> entries = keyloom::posix::ParseMountInfo(text);
    KEYLOOM_FUZZ_CHECK(entries.size() <=
                       static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);

    std::string table;
    for (const MountEntry& entry : entries) {
        KEYLOOM_FUZZ_CHECK(!entry.mountPoint.empty());
        KEYLOOM_FUZZ_CHECK(!entry.fsType.empty());
        const std::string line = Line(entry);
        const auto again = keyloom::posix::ParseMountInfo(line);
        KEYLOOM_FUZZ_CHECK(again.size() == 1);
        KEYLOOM_FUZZ_CHECK(Same(again[0], entry));
        table += line;
    }
    const auto tableAgain = keyloom::posix::ParseMountInfo(table);
    KEYLOOM_FUZZ_CHECK(tableAgain.size() == entries.size());

    const std::vector<bool> reachable = keyloom::posix::ReachableMounts(entries);
    KEYLOOM_FUZZ_CHECK(reachable.size() == entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (const MountEntry& other : entries) {
            if (other.parentId == entries[i].mountId && other.mountPoint == entries[i].mountPoint) {
                KEYLOOM_FUZZ_CHECK(!reachable[i]);
            }
        }
    }
    const std::vector<MountEntry> drives = keyloom::posix::DriveMounts(entries);
    const std::vector<MountEntry> expected = ExpectedDrives(entries, reachable);
    KEYLOOM_FUZZ_CHECK(drives.size() == expected.size());
    for (std::size_t i = 0; i < drives.size(); ++i) {
        KEYLOOM_FUZZ_CHECK(Same(drives[i], expected[i]));
    }

    std::size_t asked = 0;
    std::optional<keyloom::posix::DriveSnapshot> moved;
    {
        keyloom::posix::DriveSnapshot snapshot(drives, [&asked](const MountEntry& mount) {
            ++asked;
            return CanBeRoot(mount);
        });
        moved.emplace(std::move(snapshot));
    }
    KEYLOOM_FUZZ_CHECK(asked == expected.size());
    std::vector<MountEntry> roots;
    for (const MountEntry& drive : expected) {
        if (CanBeRoot(drive)) {
            roots.push_back(drive);
        }
    }
    KEYLOOM_FUZZ_CHECK(moved->Drives().size() == roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        KEYLOOM_FUZZ_CHECK(Same(moved->Drives()[i], roots[i]));
        const MountEntry* found = moved->Find(roots[i].mountPoint);
        KEYLOOM_FUZZ_CHECK(found != nullptr && Same(*found, roots[i]));
    }
    for (const MountEntry& entry : entries) {
        const bool isRoot = std::any_of(roots.begin(), roots.end(), [&entry](const MountEntry& r) {
            return r.mountPoint == entry.mountPoint;
        });
        KEYLOOM_FUZZ_CHECK((moved->Find(entry.mountPoint) != nullptr) == isRoot);
    }
    return 0;
}
