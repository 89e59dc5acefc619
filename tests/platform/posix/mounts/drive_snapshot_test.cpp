/*
 * Checks the lookup of drives by mount point and the cached reading of the kernel's mount table.
 * Sample texts go through ParseMountInfo and DriveMounts into a DriveSnapshot, whose predicate
 * decides for each mount whether it may be a root; Find and Drives must then agree. MountTable is
 * tested on the live table instead: a child process mounts and unmounts a tmpfs in its own
 * namespace and tells by its exit code whether the table was read again at the right moments.
 */
#include "platform/posix/mounts/drive_snapshot.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <sched.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/mounts/drive_roots.h"
#include "platform/posix/mounts/mount_table.h"
#include "tests/platform/posix/samples.h"

namespace keyloom::posix {
namespace {

using testing::ReadSample;

// Accepts every mount, so a root that is not found is missing because of the table and not because
// of the predicate.
bool AnyMountPoint(const MountEntry&) {
    return true;
}

TEST(DriveSnapshot, FindsTheFilesystemVisibleAtEachRoot) {
    const DriveSnapshot drives(DriveMounts(ParseMountInfo(ReadSample("mountinfo_desktop.txt"))),
                               AnyMountPoint);
    struct Case {
        std::string root;
        std::optional<std::uint32_t> mountId;
    };
    // A root has to equal the decoded mount point exactly: /home/ with its slash finds nothing,
    // the blank that ends "/mnt/ends " counts, and the escaped form of USB STICK is no name for
    // it.
    const Case cases[] = {
        {"/", 28},
        {"/dev/shm", 94},       // mounted twice: the later mount hides the first
        {"/mnt/backup", 97},    // an automount point with its filesystem mounted on it
        {"/mnt/shadowed", {}},  // a disk hidden under a proc mount
        {"/srv/shared", 92},
        {"/mnt/ends ", 101},
        {"/media/user/USB STICK", 91},
        {"/media/user/USB\\040STICK", {}},
        {"/proc", {}},
        {"/sys/fs/cgroup", {}},
        {"/proc/sys/fs/binfmt_misc", {}},
        {"/dev", {}},
        {"/dev/pts", {}},
        {"/run/user/1000/gvfs", {}},
        {"/home/", {}},
        {"/nowhere", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const MountEntry* drive = drives.Find(c.root);
        // A mismatch ends the test here, so the expected id below is read only when there is one.
        ASSERT_EQ(drive != nullptr, c.mountId.has_value());
        if (drive != nullptr) {
            EXPECT_EQ(drive->mountId, *c.mountId);
        }
    }
}

TEST(DriveSnapshot, FindsEveryDriveItListsAndStaysValidWhenMoved) {
    for (const char* sample : {"mountinfo_desktop.txt", "mountinfo_container.txt"}) {
        SCOPED_TRACE(sample);
        const auto mounts = ParseMountInfo(ReadSample(sample));
        DriveSnapshot built(DriveMounts(mounts), AnyMountPoint);
        // Lookups are made only after the move, so anything the snapshot keeps to find its entries
        // must still fit them in the new object.
        const DriveSnapshot drives = std::move(built);
        ASSERT_EQ(drives.Drives().size(), DriveMounts(mounts).size());
        for (const auto& drive : drives.Drives()) {
            const MountEntry* found = drives.Find(drive.mountPoint);
            ASSERT_NE(found, nullptr) << drive.mountPoint;
            // Compares addresses, not contents: Find must return the very element that Drives
            // lists, not a copy or a leftover of the moved-from object.
            EXPECT_EQ(found, &drive);
        }
    }
}

TEST(DriveSnapshot, AsksOnceForEachMountPointAndLeavesOutWhatCannotBeARoot) {
    const auto mounts = ParseMountInfo(ReadSample("mountinfo_container.txt"));
    std::vector<std::string> asked;
    const DriveSnapshot drives(DriveMounts(mounts), [&asked](const MountEntry& mount) {
        asked.push_back(mount.mountPoint);
        return !mount.mountPoint.starts_with("/etc/");
    });
    // One question for each drive: seven in this sample, three of them for the files under /etc
    // that the predicate then turns down.
    EXPECT_EQ(asked.size(), DriveMounts(mounts).size());
    std::vector<std::string> listed;
    for (const auto& drive : drives.Drives()) {
        listed.push_back(drive.mountPoint);
    }
    const std::vector<std::string> expected = {"/", "/dev", "/dev/shm", "/work"};
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(drives.Find("/etc/hosts"), nullptr);
}

bool Lists(const std::vector<MountEntry>* drives, const std::string& mountPoint) {
    return std::any_of(drives->begin(), drives->end(), [&mountPoint](const MountEntry& drive) {
        return drive.mountPoint == mountPoint;
    });
}

// Runs in a child of its own mount namespace, so the mounts it makes are seen by nobody else.
// Exits 0 when the table was read again exactly when it changed and it was asked to look.
[[noreturn]] void WatchTheTableChange() {
    const auto fail = [](const char* what) {
        // _Exit leaves without running exit handlers, which belong to the test process this child
        // was made from.
        std::fprintf(stderr, "%s\n", what);
        std::_Exit(1);
    };
    // A new namespace starts as a copy whose mounts may still be shared with the old one. Making
    // them all private keeps the tmpfs below from spreading back to the system.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0) {
        fail("no mount namespace of its own");
    }
    const std::string point = std::filesystem::temp_directory_path() /
                              ("keyloom-mount-table-" + std::to_string(::getpid()));
    std::filesystem::create_directory(point);
    MountTable table;
    if (table.Drives() == nullptr) {
        fail("the table cannot be read");
    }
    const auto first = table.Generation();
    // The operands run from left to right, so the generation is compared after Drives has had its
    // chance to read again.
    if (Lists(table.Drives(), point) || table.Generation() != first) {
        fail("an unchanged table was read again");
    }
    if (::mount("keyloom", point.c_str(), "tmpfs", 0, "size=64k") != 0) {
        fail("tmpfs cannot be mounted");
    }
    // The tmpfs is mounted by now, but LatestReading does not ask the kernel, so it must still
    // answer from the first reading.
    if (Lists(table.LatestReading(), point) || table.Generation() != first) {
        fail("the latest reading was replaced without a look for a change");
    }
    // Drives does look for a change, so the new mount appears and the generation moves on.
    if (!Lists(table.Drives(), point) || table.Generation() == first) {
        fail("the new mount was not seen");
    }
    const auto second = table.Generation();
    if (!Lists(table.Drives(), point) || table.Generation() != second) {
        fail("the table was read again without a change");
    }
    ::umount(point.c_str());
    std::filesystem::remove(point);
    // An unmount is a change as well and must lead to another reading.
    if (Lists(table.Drives(), point)) {
        fail("the unmounted drive is still listed");
    }
    std::_Exit(0);
}

TEST(MountTable, IsReadAgainOnlyWhenTheKernelSaysItChanged) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "mounting needs root";
    }
    // The function runs in a child process, so the test process keeps its own mounts. When the
    // exit code is wrong, gtest shows what fail printed.
    EXPECT_EXIT(WatchTheTableChange(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace keyloom::posix
