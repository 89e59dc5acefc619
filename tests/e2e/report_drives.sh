#!/usr/bin/env bash
# The command-line report of the real program against real mounts, in a mount namespace of its
# own: an ext4 volume with a label and UUID at a path with a space, read while udev's links are
# hidden, and a network share whose server never answers, which must neither hold the report up
# nor keep anything of the program alive. Needs root; exits 77 (skipped) without it.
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

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$artefacts"
mkdir -p "$artefacts"
server=
cleanup() {
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    umount -l "$artefacts/dead share" 2>/dev/null || true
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
mkdir -p "$artefacts/a volume" "$artefacts/dead share"
mount -o loop "$artefacts/volume.img" "$artefacts/a volume"

python3=/usr/bin/python3
"$python3" "$(dirname "$0")/dead_share.py" "$artefacts/dead share" 2>"$artefacts/server.log" &
server=$!
disown "$server"
# mountinfo writes a space in a path as \040.
share_point=" ${artefacts// /\\040}/dead\\040share "
share_mounted() {
    grep -F "$share_point" /proc/self/mountinfo | grep -q ' - fuse.sshfs keyloom@gone'
}
for _ in $(seq 100); do
    share_mounted && break
    sleep 0.1
done
share_mounted || fail "the dead share did not mount"

# The report goes through a pipe: a probe left stuck on the dead share must not hold it open,
# or the reader would wait for good after the program has ended.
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

report=$(cat "$artefacts/report.txt")
block() {
    grep -A5 -F -x "Disk $1 :" <<<"$report" || fail "no block for $1"
}
volume=$(block "$artefacts/a volume")
grep -qx 'Volumelabel       = KEYLOOMX' <<<"$volume" || fail "label: $volume"
grep -qx 'Serial Number     = 1A2B-3C4D' <<<"$volume" || fail "serial: $volume"

share=$(block "$artefacts/dead share")
expected_share="Disk $artefacts/dead share :
Drive Type        = Network drive
Total disk space  = No disk loaded
Free disk space   = -
Volumelabel       = -
Serial Number     = -"
[ "$share" = "$expected_share" ] || fail "dead share: $share"
networks=$(sed -n 's/^Network drives       = //p' <<<"$report")
[ "$networks" -ge 1 ] || fail "the dead share counts as no network drive"
grep -q $'\r' "$artefacts/report.txt" && fail "the report has CR line ends on Linux"

# The probe stuck on the dead share holds nothing of the program's but its answer's pipe.
# Other runs of the program (other tests running alongside) live in other mount namespaces.
own_mounts=$(readlink /proc/self/ns/mnt)
for stuck in $(pgrep -x "$(basename "$program" | cut -c1-15)" || true); do
    [ "$(readlink "/proc/$stuck/ns/mnt" 2>/dev/null)" = "$own_mounts" ] || continue
    descriptors=$(ls "/proc/$stuck/fd" 2>/dev/null | tr '\n' ' ')
    [ "$descriptors" = "3 " ] || [ -z "$descriptors" ] ||
        fail "a stuck probe holds descriptors $descriptors"
done

# The windows with the dead share still mounted: System Information shows its report and the
# program ends as it should.
bash "$(dirname "$0")/run_keyloom.sh" "$program" "$artefacts/windows" ||
    fail "the program's windows with a dead share mounted"
echo "PASS"
