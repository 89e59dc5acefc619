#!/usr/bin/env bash
# Time from pressing System Info in About to the System Information window on the screen, on a
# machine of many drives: the window builds its report before it is shown, so this is the wait
# a person sees. Needs root, for the mounts, which live in a mount namespace of the script's own.
#
#   system_info_open.sh [KEYLOOM] [WAIT_FOR_WINDOW]
#
# Each run starts the program afresh, as a person opens the window once per start. The time
# runs from the key press, sent through XTEST by wait_for_window, to the X events that make the
# window viewable. SYSINFO_RUNS sets the runs, SYSINFO_DRIVES the drive mounts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
keyloom=$(realpath "${1:-$top/build/release/app/keyloom}")
waiter=$(realpath "${2:-$top/build/release/bench/wait_for_window}")
runs=${SYSINFO_RUNS:-5}
drives=${SYSINFO_DRIVES:-500}
logs=$top/build/bench/system_info_open
for program in "$keyloom" "$waiter"; do
    [ -x "$program" ] || { echo "system_info_open: no program at $program" >&2; exit 1; }
done

# shellcheck source=bench/private_mounts.sh
source "$here/private_mounts.sh"
# shellcheck source=bench/virtual_display.sh
source "$here/virtual_display.sh"
enter_private_namespace "$0" "$keyloom" "$waiter"

cleanup() {
    stop_started
    remove_drive_mounts
}
trap cleanup EXIT

mkdir -p "$logs"
drop_remote_mounts
add_drive_mounts "$drives"
disks=$("$keyloom" --report | grep -c '^Disk ' || true)
echo "$(drive_mounts) drive mounts, $(wc -l </proc/self/mountinfo) lines of mountinfo," \
    "$disks Disk blocks in the report"
start_virtual_display "$logs"

# Waits for a viewable window of the program with the given name and prints its id.
wait_for_window() {
    local pid=$1 name=$2 seconds=$3 id
    for _ in $(seq $(( seconds * 20 ))); do
        id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$name\$" 2>/dev/null |
             head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Prints the microseconds from the key press on System Info to its window being viewable.
one_open() {
    local pid main about took
    "$keyloom" >>"$logs/keyloom.log" 2>&1 &
    pid=$!
    started_pids+=("$pid")
    # The splash gives way to the main window after three seconds.
    main=$(wait_for_window "$pid" Keyloom 15) || { echo "no main window" >&2; return 1; }
    xdotool windowactivate --sync "$main"
    sleep 0.3
    # The focus starts in the name box; three Tabs take it past the number box and OK to Menu,
    # whose popup menu holds About first.
    xdotool key Tab Tab Tab space
    sleep 0.5
    xdotool key Down Return
    about=$(wait_for_window "$pid" About 5) || { echo "About did not open" >&2; return 1; }
    xdotool windowactivate --sync "$about"
    # About opens with the focus on System Info; the pause lets it settle, so that only the
    # press is timed.
    sleep 0.5
    took=$("$waiter" "$pid" "System Information" 60 --press space || true)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [ -n "$took" ] || { echo "System Information did not open" >&2; return 1; }
    echo "$took"
}

: >"$logs/times.txt"
for run in $(seq "$runs"); do
    one_open >>"$logs/times.txt"
    echo "run $run: $(tail -n 1 "$logs/times.txt" | awk '{ printf "%.1f", $1 / 1000 }') ms" >&2
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs"
echo "System Information open at $(drive_mounts) drive mounts: median" \
    "$(median <"$logs/times.txt" | awk '{ printf "%.1f", $1 / 1000 }') ms" \
    "(target 100 ms, ratio $(median <"$logs/times.txt" | awk '{ printf "%.2f", $1 / 100000 }'))"
