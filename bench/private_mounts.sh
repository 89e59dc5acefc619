# Sourced by the benchmarks that need many drives: they run as root in a mount namespace of
# their own, where tmpfs mounts can be added that nobody else sees and that go with it.
#
#   source private_mounts.sh; enter_private_namespace "$0" "$@"; add_drive_mounts N

# Runs the calling script again in a private mount namespace, unless it is already in one.
# Private propagation, so that no mount made there reaches the machine's own table.
enter_private_namespace() {
    if [ "${KEYLOOM_BENCH_IN_NAMESPACE:-}" = 1 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "$(basename "$1"): run it as root, for the mounts" >&2
        exit 1
    fi
    KEYLOOM_BENCH_IN_NAMESPACE=1 exec unshare --mount --propagation private "$@"
}

# A FUSE or network mount of someone else's whose server has stopped answering would stall
# every program timed here, the references alike, for minutes. What is measured is the cost of
# local drives, so such mounts go from this namespace's copy of the table; the machine keeps them.
drop_remote_mounts() {
    awk '{ for (i = 7; $i != "-"; i++) {} }
         $(i + 1) ~ /^(fuse(blk)?(\.|$)|nfs4?$|cifs$|smb3$|9p$|sshfs$|ceph$|glusterfs$|virtiofs$)/ {
             print $5
         }' /proc/self/mountinfo | while read -r point; do
        point=$(printf '%b' "$point")
        echo "left out of the timings: $point" >&2
        umount -l "$point" 2>/dev/null || true
    done
}

# Drive mounts by the program's own rules: the last mount at each mount point, on no pseudo
# file system, outside /proc and /sys.
drive_mounts() {
    awk '
        BEGIN {
            split("autofs binder binfmt_misc bpf cgroup cgroup2 configfs cpuset debugfs devpts " \
                  "devtmpfs efivarfs fuse.gvfsd-fuse fuse.lxcfs fuse.portal fusectl functionfs " \
                  "gadgetfs hugetlbfs ipathfs mqueue nfsd nsfs oprofilefs proc pstore resctrl " \
                  "rpc_pipefs securityfs selinuxfs smackfs spufs sysfs tracefs usbfs xenfs", list)
            for (i in list) pseudo[list[i]] = 1
        }
        {
            for (i = 7; $i != "-"; i++) {}
            type[$5] = $(i + 1)
            if (!($5 in seen)) { seen[$5] = 1; order[++n] = $5 }
        }
        END {
            for (i = 1; i <= n; i++) {
                p = order[i]
                if (!(type[p] in pseudo) && p !~ "^/(proc|sys)(/|$)") count++
            }
            print count + 0
        }' /proc/self/mountinfo
}

mount_scratch=""
mounts_added=0

remove_drive_mounts() {
    if [ -n "$mount_scratch" ]; then
        # The namespace drops the mounts when it ends, but not the directory they hung on.
        umount -R "$mount_scratch" 2>/dev/null || umount -R -l "$mount_scratch" 2>/dev/null || true
        rmdir "$mount_scratch" 2>/dev/null || true
        mount_scratch=""
    fi
}

# Adds tmpfs mounts, each at a mount point of its own, until the table holds N drive mounts;
# tmpfs counts as a drive. They all hang on one scratch tmpfs, itself a drive, so that one
# recursive unmount removes them.
add_drive_mounts() {
    local wanted=$1
    if [ -z "$mount_scratch" ]; then
        mount_scratch=$(mktemp -d /tmp/keyloom-mounts.XXXXXX)
        mount -t tmpfs -o size=1m,mode=0755 keyloom-bench "$mount_scratch"
    fi
    local missing=$(( wanted - $(drive_mounts) ))
    for _ in $(seq "$missing"); do
        mounts_added=$(( mounts_added + 1 ))
        mkdir "$mount_scratch/m$mounts_added"
        mount -t tmpfs -o size=1m keyloom-bench "$mount_scratch/m$mounts_added"
    done
}
