#!/usr/bin/env bash
# Start-up time to the first window on the screen, and peak memory, of Keyloom against a
# minimal Qt Widgets program: whatever Keyloom spends beyond the minimal one is its own, as both
# pay the same for Qt's libraries and the X connection. A second reference shows one line of
# text, and so also pays for the fonts and the text shaping that an empty window never loads.
#
#   startup.sh [KEYLOOM] [MINIMAL_QT_WINDOW] [WAIT_FOR_WINDOW] [MINIMAL_QT_LABEL]
#
# Keyloom's first window is its splash. The time runs from just before the program is started
# to the X events that make one of its windows viewable, as wait_for_window sees them. Peak
# memory is VmHWM half a second after that window is up, before the splash would give way to
# the main window. STARTUP_RUNS sets the runs per program.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
keyloom=$(realpath "${1:-$top/build/release/app/keyloom}")
minimal=$(realpath "${2:-$top/build/release/bench/minimal_qt_window}")
waiter=$(realpath "${3:-$top/build/release/bench/wait_for_window}")
label=$(realpath "${4:-$top/build/release/bench/minimal_qt_label}")
runs=${STARTUP_RUNS:-15}
logs=$top/build/bench/startup
mkdir -p "$logs"

# shellcheck source=bench/virtual_display.sh
source "$here/virtual_display.sh"
trap stop_started EXIT

for program in "$keyloom" "$minimal" "$waiter" "$label"; do
    [ -x "$program" ] || { echo "startup: no program at $program" >&2; exit 1; }
done
start_virtual_display "$logs"

# Prints "MICROSECONDS_TO_WINDOW PEAK_KIB" for one start of the program.
one_start() {
    local program=$1 start pid found
    start=$(now_us)
    "$program" >>"$logs/programs.log" 2>&1 &
    pid=$!
    started_pids+=("$pid")
    found=$("$waiter" "$pid" "" 20 || true)
    sleep 0.5
    local peak
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -z "$found" ] || [ -z "$peak" ]; then
        echo "startup: $program showed no window" >&2
        return 1
    fi
    echo "$((found - start)) $peak"
}

: >"$logs/keyloom.txt"
: >"$logs/minimal.txt"
: >"$logs/label.txt"
# Each is started once untimed, so that none pays alone for loading the libraries from disk.
one_start "$keyloom" >/dev/null
one_start "$minimal" >/dev/null
one_start "$label" >/dev/null
# Alternated, so that a burst of other work on the machine falls on both alike.
for _ in $(seq "$runs"); do
    one_start "$keyloom" >>"$logs/keyloom.txt"
    one_start "$minimal" >>"$logs/minimal.txt"
    one_start "$label" >>"$logs/label.txt"
done

k_ms=$(cut -d' ' -f1 "$logs/keyloom.txt" | median | awk '{ printf "%.1f", $1 / 1000 }')
m_ms=$(cut -d' ' -f1 "$logs/minimal.txt" | median | awk '{ printf "%.1f", $1 / 1000 }')
k_mib=$(cut -d' ' -f2 "$logs/keyloom.txt" | median | awk '{ printf "%.1f", $1 / 1024 }')
m_mib=$(cut -d' ' -f2 "$logs/minimal.txt" | median | awk '{ printf "%.1f", $1 / 1024 }')
l_ms=$(cut -d' ' -f1 "$logs/label.txt" | median | awk '{ printf "%.1f", $1 / 1000 }')
l_mib=$(cut -d' ' -f2 "$logs/label.txt" | median | awk '{ printf "%.1f", $1 / 1024 }')
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each, medians"
printf '%-22s %14s %14s\n' "" "first window" "peak memory"
printf '%-22s %11s ms %10s MiB\n' keyloom "$k_ms" "$k_mib"
printf '%-22s %11s ms %10s MiB\n' minimal_qt_window "$m_ms" "$m_mib"
printf '%-22s %11s ms %10s MiB\n' minimal_qt_label "$l_ms" "$l_mib"
printf '%-22s %14s %14s\n' "keyloom / window" "$(ratio "$k_ms" "$m_ms")" "$(ratio "$k_mib" "$m_mib")"
printf '%-22s %14s %14s\n' "keyloom / label" "$(ratio "$k_ms" "$l_ms")" "$(ratio "$k_mib" "$l_mib")"
