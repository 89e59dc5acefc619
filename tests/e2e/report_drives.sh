#!/usr/bin/env bash
# The command-line report and the windows of the real program against real mounts, in a mount
# namespace of its own: an ext4 volume with a label and UUID at a path with a space, read while
# udev's links are hidden; a mount hidden by a later one above it; and a network share whose
# server stalls for good, reached by every route a report can take to it: the share itself, a
# mount that names a folder on it as its source, a local mount on a folder of it, a stacked file
# system with a layer on it, and a loop device whose file lies on it. None of them may hold the
# report or the windows up, and nothing left behind may be a copy of the program or hold what
# was typed. Needs root; exits 77 (skipped) without it.
#   report_drives.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "mounting needs root: skipped"
    exit 77
fi
if [ -z "${KEYLOOM_OWN_MOUNTS:-}" ]; then
    exec env KEYLOOM_OWN_MOUNTS=1 unshare --mount --propagation private bash "$0" "$@"
fi

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

rm -rf "$artefacts"
mkdir -p "$artefacts"
share="$artefacts/dead share"
server=
loop=
cleanup() {
    # The server's end aborts every call that waits on the share, so that all can be unmounted.
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    umount -l "$artefacts/looped" 2>/dev/null || true
    [ -n "$loop" ] && losetup -d "$loop" 2>/dev/null
    umount -l "$artefacts/stacked" "$artefacts/sourced" 2>/dev/null || true
    umount -l "$share" 2>/dev/null || true
    umount "$artefacts/a volume" 2>/dev/null || true
}
trap cleanup EXIT

# Without udev's database and links, as in a container or on this build machine.
for hidden in /dev/disk /run/udev; do
    if [ -d "$hidden" ]; then
        mount -t tmpfs keyloom-hidden "$hidden"
    fi
done

truncate -s 8M "$artefacts/volume.img"
mkfs.ext4 -q -F -L KEYLOOMX -U 1a2b3c4d-5e6f-4a1b-8c2d-3e4f5a6b7c8d "$artefacts/volume.img"
mkdir -p "$artefacts/a volume" "$share" "$artefacts/sourced" "$artefacts/stacked" \
    "$artefacts/lower" "$artefacts/looped" "$artefacts/hidden/a/b"
mount -o loop "$artefacts/volume.img" "$artefacts/a volume"

# A mount hidden by a later one on the folder above it: the later one's numbers are not its own.
mount -t tmpfs -o size=20m keyloom-hidden "$artefacts/hidden/a/b"
mount -t tmpfs -o size=30m keyloom-above "$artefacts/hidden/a"

# The share's volume image, large enough that probing it reads parts nothing else read before.
truncate -s 64M "$artefacts/shared.img"
mkfs.ext4 -q -F -L SHAREDX "$artefacts/shared.img"
/usr/bin/python3 "$(dirname "$0")/stalling_share.py" "$share" "$artefacts/shared.img" \
    "$artefacts/stall" 2>"$artefacts/server.log" &
server=$!
disown "$server"
# mountinfo writes a space in a path as \040.
share_point=" ${share// /\\040} "
share_mounted() {
    grep -F "$share_point" /proc/self/mountinfo | grep -q ' - fuse.sshfs keyloom@gone'
}
for _ in $(seq 100); do
    share_mounted && break
    sleep 0.1
done
share_mounted || fail "the share did not mount"

# The processes of this mount namespace, by their names; other runs of the program (other tests
# running alongside) live in other mount namespaces. A process whose main thread has ended while
# another waits in the kernel is known by that other thread.
own_mounts=$(readlink /proc/self/ns/mnt)
own_processes() {
    local process task
    for process in /proc/[0-9]*; do
        for task in "$process"/task/*; do
            if [ "$(readlink "$task/ns/mnt" 2>/dev/null)" = "$own_mounts" ]; then
                printf '%s %s\n' "${process#/proc/}" "$(cat "$process/comm" 2>/dev/null)"
                break
            fi
        done
    done
}
probes_left() {
    own_processes | awk '$2 == "keyloom-volume-" { print $1 }'
}
# No copy of the program stays; at most the given number of probes stuck on the share do, each
# started from the probe's own file.
check_left_behind() {
    local copies probes
    copies=$(own_processes | awk -v name="$(basename "$program" | cut -c1-15)" '$2 == name')
    [ -z "$copies" ] || fail "copies of the program stayed behind: $copies"
    probes=$(probes_left | wc -l)
    [ "$probes" -le "$1" ] || fail "$probes volume probes stayed behind, at most $1 may"
    echo "$probes volume probes stuck on the share"
}

# The routes to the share, made while its server still answers.
mount -t tmpfs "$share/lower" "$artefacts/sourced"
mount -t tmpfs keyloom-under "$share/sub"
mount -t overlay keyloom-stacked -o "lowerdir=$share/lower:$artefacts/lower" "$artefacts/stacked"
loop=$(losetup --find --show "$share/volume.img")
mount -o ro,noload "$loop" "$artefacts/looped"
# While every drive answers, the probe ends with the program: nothing stays behind.
"$program" --report >"$artefacts/report-answering.txt" || fail "the report while the share answers"
for _ in $(seq 50); do
    [ -z "$(probes_left)" ] && break
    sleep 0.1
done
[ -z "$(probes_left)" ] || fail "a volume probe stayed behind although every drive answered"
grep -q -F -x "Disk $share :" "$artefacts/report-answering.txt" || fail "no block for the share"

# Nothing of the loop device or its file stays in memory to answer for the share.
dd if="$loop" iflag=nocache count=0 status=none
dd if="$share/volume.img" iflag=nocache count=0 status=none

touch "$artefacts/stall"

# The report goes through a pipe: a probe left stuck on the share must not hold it open, or the
# reader would wait for good after the program has ended.
started=$(date +%s%N)
set +e
timeout 20 "$program" --report | timeout 10 cat >"$artefacts/report.txt"
statuses=("${PIPESTATUS[@]}")
set -e
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
[ "${statuses[0]}" -eq 0 ] || fail "the program exited with ${statuses[0]}"
[ "${statuses[1]}" -eq 0 ] || fail "the report's pipe stayed open after the program ended"
echo "report in $elapsed_ms ms"
[ "$elapsed_ms" -lt 5000 ] || fail "the report took $elapsed_ms ms with a dead share"
check_left_behind 1

report=$(cat "$artefacts/report.txt")
block() {
    grep -A5 -F -x "Disk $1 :" <<<"$report" || fail "no block for $1"
}
volume=$(block "$artefacts/a volume")
grep -qx 'Volumelabel       = KEYLOOMX' <<<"$volume" || fail "label: $volume"
grep -qx 'Serial Number     = 1A2B-3C4D' <<<"$volume" || fail "serial: $volume"

# Each route reads as a drive without a medium, or with what answered before the share did not.
expected_share="Disk $share :
Drive Type        = Network drive
Total disk space  = No disk loaded
Free disk space   = -
Volumelabel       = -
Serial Number     = -"
[ "$(block "$share")" = "$expected_share" ] || fail "dead share: $(block "$share")"
for unanswered in "$share/sub" "$artefacts/stacked"; do
    grep -qx 'Total disk space  = No disk loaded' <<<"$(block "$unanswered")" ||
        fail "$unanswered: $(block "$unanswered")"
done
# A memory file system answers its sizes although its source names a folder on the share.
grep -qx 'Drive Type        = RAM-disk' <<<"$(block "$artefacts/sourced")" ||
    fail "sourced: $(block "$artefacts/sourced")"
# The loop device answers its sizes; its label, which only its device could tell, is unknown.
looped=$(block "$artefacts/looped")
grep -q '^Total disk space  = [0-9.]* Bytes$' <<<"$looped" || fail "looped: $looped"
grep -qx 'Volumelabel       = ' <<<"$looped" || fail "looped label: $looped"

# The hidden mount is left out; the one above it shows its own 30 MB.
grep -q -F -x "Disk $artefacts/hidden/a/b :" <<<"$report" && fail "the hidden mount is listed"
grep -qx 'Total disk space  = 31.457.280 Bytes' <<<"$(block "$artefacts/hidden/a")" ||
    fail "hidden/a: $(block "$artefacts/hidden/a")"

networks=$(sed -n 's/^Network drives       = //p' <<<"$report")
[ "$networks" -ge 1 ] || fail "the dead share counts as no network drive"
grep -q $'\r' "$artefacts/report.txt" && fail "the report has CR line ends on Linux"

# The windows with the share still dead: a name and a number typed and the password shown,
# System Information opened and Exit ending the program, as run_keyloom.sh checks.
bash "$(dirname "$0")/run_keyloom.sh" "$program" "$artefacts/windows" ||
    fail "the program's windows with a dead share mounted"
check_left_behind 2
for probe in $(probes_left); do
    set +e
    /usr/bin/python3 "$(dirname "$0")/process_holds.py" "$probe" "Ada Lovelace" "555-0100"
    holds=$?
    set -e
    [ "$holds" -ne 0 ] || fail "a probe left behind holds what was typed"
    [ "$holds" -eq 1 ] || fail "the memory of the probe $probe could not be read"
done
echo "PASS"
