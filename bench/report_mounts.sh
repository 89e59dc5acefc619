#!/usr/bin/env bash
# Times `keyloom --report` against the floor program and `df -a` as the mount table grows: the
# report holds one block per drive, so its cost per drive is what decides how it copes with a
# machine of many mounts (containers, snap, automounted homes). Needs root: it mounts tmpfs file systems in
# a mount namespace of its own, which nobody else sees and which goes with it.
#
#   report_mounts.sh [KEYLOOM] [FLOOR]
#
# Prints one line per size: drive mounts, lines of mountinfo, the medians of the report, the
# floor and df -a, the report's ratio to each, and the extra time per drive over the smallest
# size (flat when the growth is linear). The
# hyperfine results are kept in build/bench/. REPORT_MOUNTS_SIZES overrides the sizes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
keyloom=$(realpath "${1:-$top/build/release/app/keyloom}")
floor=$(realpath "${2:-$top/build/release/bench/report_floor}")
sizes=${REPORT_MOUNTS_SIZES:-"1 26 100 500 1000"}
results=$top/build/bench

fail() {
    echo "report_mounts: $*" >&2
    exit 1
}

for tool in hyperfine jq awk unshare mount umount df strace timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$keyloom" ] || fail "no program at $keyloom"
[ -x "$floor" ] || fail "no floor program at $floor"

# shellcheck source=bench/private_mounts.sh
source "$here/private_mounts.sh"
enter_private_namespace "$0" "$keyloom" "$floor"
trap remove_drive_mounts EXIT

drop_remote_mounts
mkdir -p "$results"

# The same count as df sees it: df leaves out what has no blocks and mounts hidden under others.
df_drives() {
    df --output=target -x devtmpfs 2>/dev/null | tail -n +2 | grep -cvE '^/(proc|sys)(/|$)' || true
}

# Arithmetic on the medians, which are fractions.
calc() {
    awk "BEGIN { printf \"%.${2:-2}f\", $1 }"
}

median_ms() {
    jq -r --arg name "$2" '.results[] | select(.command == $name) | .median * 1000' "$1"
}

# Every system call, counted over one run: the part of the cost that does not depend on how
# fast this machine is.
syscalls() {
    local log
    log=$(mktemp)
    strace -f -c -o "$log" "$@" >/dev/null 2>&1 || true
    awk '$NF == "total" { print $4 }' "$log"
    rm -f "$log"
}

# One run first, under a time limit, so that a stalled drive shows as a message and not as a
# benchmark that never ends. It keeps the report for the check at the end, and it warms the
# caches, so that a slow report needs no other warm-up and gets fewer runs: today's code and
# tomorrow's both finish in minutes.
probe_report() {
    local start end
    start=$(date +%s%N)
    timeout 60 "$keyloom" --report >"$results/report.txt" || fail "the report took over 60 s"
    end=$(date +%s%N)
    calc "($end - $start) / 1e9" 3
}

time_pair() {
    local json=$1 slow=$2 runs=(--warmup 3 --min-runs 10)
    shift 2
    if [ "$(calc "($slow > 1)" 0)" = 1 ]; then
        runs=(--warmup 0 --runs 5)
    fi
    hyperfine -N "${runs[@]}" --style none --export-json "$json" "$@" \
        >>"$results/report_mounts.log" 2>&1
}

: >"$results/report_mounts.log"
echo "keyloom: $keyloom"
echo "floor:   $floor"
# Other work on the machine shows in every figure; the load says how much there was.
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg)"

# The machine as it is, before any mount is added: the whole process against df, which reads
# the same table and asks statfs of each mount.
slow=$(probe_report)
time_pair "$results/report_vs_df.json" "$slow" -n keyloom "$keyloom --report" -n df "df"
own_keyloom=$(median_ms "$results/report_vs_df.json" keyloom)
own_df=$(median_ms "$results/report_vs_df.json" df)
echo
printf 'At the machine'"'"'s own %s drive mounts: keyloom --report %.2f ms, df %.2f ms,' \
    "$(drive_mounts)" "$own_keyloom" "$own_df"
echo " ratio $(calc "$own_keyloom / $own_df")"
echo

base_drives=""
printf '%7s %11s %12s %11s %7s %9s %7s %11s %11s %10s %10s\n' drives mountinfo "keyloom ms" \
    "floor ms" ratio "df ms" "k/df" "keyloom/dr" "floor/dr" "k calls" "f calls"
for size in $sizes; do
    add_drive_mounts "$size"
    drives=$(drive_mounts)
    lines=$(wc -l </proc/self/mountinfo)
    json=$results/report_mounts_$drives.json
    echo "timing at $drives drive mounts" >&2
    slow=$(probe_report)
    time_pair "$json" "$slow" -n keyloom "$keyloom --report" -n floor "$floor" -n df "df -a"
    k=$(median_ms "$json" keyloom)
    f=$(median_ms "$json" floor)
    d=$(median_ms "$json" df)
    if [ -z "$base_drives" ]; then
        base_drives=$drives base_k=$k base_f=$f
        per_k=- per_f=-
    else
        # The extra time per drive beyond the smallest size: constant when the growth is linear.
        per_k="$(calc "($k - $base_k) * 1000 / ($drives - $base_drives)" 1) us"
        per_f="$(calc "($f - $base_f) * 1000 / ($drives - $base_drives)" 1) us"
    fi
    printf '%7s %11s %12.2f %11.2f %7s %9.2f %7s %11s %11s %10s %10s\n' "$drives" "$lines" "$k" \
        "$f" "$(calc "$k / $f")" "$d" "$(calc "$k / $d")" "$per_k" "$per_f" \
        "$(syscalls "$keyloom" --report)" "$(syscalls "$floor")"
done

# The report must list every drive the mount table holds, or the timings above are of less work.
disks=$(grep -c '^Disk ' "$results/report.txt" || true)
echo
echo "sanity at $drives drive mounts: the report has $disks Disk blocks; mountinfo $drives" \
    "drive mounts, df $(df_drives)"
echo "floor: $("$floor")"
[ "$disks" -eq "$drives" ] || echo "WARNING: the report's drive count differs from mountinfo's" >&2
