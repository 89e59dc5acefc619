#!/usr/bin/env bash
# The command-line report of the real program over names that other users can make, in a mount
# namespace of its own: mount points, a volume label and a TMPDIR that hold CR, LF, ESC, tabs,
# C1 controls, bytes that are not UTF-8 and a backslash that spells out an escape. Each is shown
# in its escaped form, no name adds a line to the report, and the report holds no control byte
# but its line ends. Then, with sysfs's list of the online processors hidden, the processor
# count and mask still agree. Needs root; exits 77 (skipped) without it.
#   report_hostile_names.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$(realpath -m "$2")

if [ "$(id -u)" -ne 0 ]; then
    echo "mounting needs root: skipped"
    exit 77
fi
if [ -z "${KEYLOOM_OWN_MOUNTS:-}" ]; then
    exec env KEYLOOM_OWN_MOUNTS=1 unshare --mount --propagation private bash "$0" "$@"
fi

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"
source "$(dirname "$0")/report_form.sh"

rm -rf "$artefacts"
mkdir -p "$artefacts"
mounted=()
cleanup() {
    for point in "${mounted[@]}"; do
        umount "$point" 2>/dev/null || true
    done
}
trap cleanup EXIT

# Without udev's database and links, so that the label is read from the volume itself.
for hidden in /dev/disk /run/udev; do
    if [ -d "$hidden" ]; then
        mount -t tmpfs keyloom-hidden "$hidden"
    fi
done

# Each mount point's last part, and as the report shows it.
raw_names=(
    $'cr\r\nDrive Type        = Fixed drive'
    $'esc\e[2J\e[31mred'
    $'tab\there'
    $'bad\xff\xfe'
    $'nel\xc2\x85csi\xc2\x9b'
    $'sep\xe2\x80\xa8'
    'spelled\012'
    $'caf\xc3\xa9 ok'
)
shown_names=(
    'cr\015\012Drive Type        = Fixed drive'
    'esc\033[2J\033[31mred'
    'tab\011here'
    'bad\377\376'
    'nel\302\205csi\302\233'
    'sep\342\200\250'
    'spelled\134012'
    $'caf\xc3\xa9 ok'
)
for name in "${raw_names[@]}"; do
    mkdir -p "$artefacts/$name"
    mount -t tmpfs -o size=1m keyloom-hostile "$artefacts/$name"
    mounted+=("$artefacts/$name")
done

# A volume whose label holds a line end and a terminal's command.
label=$'L\n\e[2Jx'
truncate -s 8M "$artefacts/volume.img"
mkfs.ext4 -q -F -L "$label" "$artefacts/volume.img"
mkdir -p "$artefacts/volume"
mount -o loop "$artefacts/volume.img" "$artefacts/volume"
mounted+=("$artefacts/volume")

temp=$artefacts/$'tmp\r\nUser name            = root\e]0;x\a\xff'
mkdir -p "$temp"

TMPDIR=$temp timeout 20 "$program" --report >"$artefacts/report.txt" ||
    fail "the report exited with $?"

# Every line is one of the report's own: the form holds, and no byte but LF is a control.
check_report_form "$artefacts/report.txt"
if LC_ALL=C grep -q -P '[\x00-\x09\x0B-\x1F\x7F]' "$artefacts/report.txt"; then
    fail "the report holds a control byte: $(LC_ALL=C grep -n -P '[\x00-\x09\x0B-\x1F\x7F]' "$artefacts/report.txt" | cat -v)"
fi
iconv -f UTF-8 -t UTF-8 "$artefacts/report.txt" >/dev/null || fail "the report is not UTF-8"

report=$(cat "$artefacts/report.txt")
for shown in "${shown_names[@]}"; do
    expected="Disk $artefacts/$shown :"
    grep -q -F -x "$expected" <<<"$report" || fail "no line '$expected'"
done
grep -q -F -x 'Temp Directory       = '"$artefacts"'/tmp\015\012User name            = root\033]0;x\007\377/' \
    <<<"$report" || fail "the temp directory: $(grep '^Temp Directory' <<<"$report" | cat -v)"
grep -A5 -F -x "Disk $artefacts/volume :" <<<"$report" |
    grep -q -F -x 'Volumelabel       = L\012\033[2Jx' ||
    fail "the label: $(grep -A5 -F -x "Disk $artefacts/volume :" <<<"$report" | cat -v)"
[ "$(grep -c '^User name ' <<<"$report")" -eq 1 ] || fail "a name forged a user name line"

# Without /sys/devices/system/cpu/online the processors are those of /proc/stat, the count and
# the mask from that one reading.
mount -t tmpfs keyloom-no-cpus /sys/devices/system/cpu
mounted+=(/sys/devices/system/cpu)
[ ! -e /sys/devices/system/cpu/online ] || fail "the processor list is not hidden"
timeout 20 "$program" --report >"$artefacts/report-no-cpu-list.txt" ||
    fail "the report without the processor list exited with $?"
count=$(sed -n 's/^Number of Processors = //p' "$artefacts/report-no-cpu-list.txt")
mask=$(sed -n 's/^Active Processor     = #//p' "$artefacts/report-no-cpu-list.txt")
online=$(grep -c '^cpu[0-9]' /proc/stat)
[ "$count" = "$online" ] || fail "without the processor list the count is '$count', not $online"
if [ "$count" -le 64 ]; then
    bits=$(python3 -c "print(bin($mask).count('1'))")
    [ "$bits" -eq "$count" ] || fail "the mask #$mask has $bits processors, the count $count"
fi
echo "PASS"
