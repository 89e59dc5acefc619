#!/usr/bin/env bash
# Start-up of the 64-bit Windows program under wine64, to its first window on the screen (the
# splash), against a minimal Win32 program that opens one window, built with the same compiler
# and flags: whatever Keyloom spends beyond it is its own, as both pay the same for wine's
# process start, its DLLs and the X connection.
#
#   startup_wine.sh [KEYLOOM_EXE] [MINIMAL_WIN32_WINDOW_EXE] [WAIT_FOR_WINDOW]
#
# Each timed run is a whole process, wine_first_window.sh: it starts the program under wine64 and
# ends when wait_for_window sees one of its windows viewable. The prefix is WINEPREFIX when set,
# else one of its own in build/bench/, made on the first run; one wineserver serves the whole
# benchmark, so that no run pays for starting it. STARTUP_RUNS sets the runs per program.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
keyloom=$(realpath "${1:-$top/build/windows-x64/app/keyloom.exe}")
minimal=$(realpath "${2:-$top/build/windows-x64/bench/minimal_win32_window.exe}")
waiter=$(realpath "${3:-$top/build/release/bench/wait_for_window}")
runs=${STARTUP_RUNS:-15}
logs=$top/build/bench/startup-wine
mkdir -p "$logs"

for program in "$keyloom" "$minimal" "$waiter"; do
    [ -f "$program" ] || { echo "startup_wine: no program at $program" >&2; exit 1; }
done
for tool in hyperfine jq /usr/lib/wine/wine64; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

# shellcheck source=bench/virtual_display.sh
source "$here/virtual_display.sh"
export WINEPREFIX=${WINEPREFIX:-$logs/prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'stop_started; /usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
start_virtual_display "$logs"
mkdir -p "$WINEPREFIX"
# A wineserver already up for the prefix is kept.
/usr/lib/wine/wineserver -p 2>/dev/null || true
/usr/lib/wine/wine64 wineboot --init >>"$logs/wineboot.log" 2>&1

json=$logs/startup_wine.json
hyperfine -N --warmup 2 --runs "$runs" --style none --export-json "$json" \
    -n keyloom "bash $here/wine_first_window.sh $keyloom $waiter" \
    -n minimal_win32_window "bash $here/wine_first_window.sh $minimal $waiter" >/dev/null

median_ms() {
    jq -r --arg name "$1" '.results[] | select(.command == $name) | .median * 1000' "$json"
}
k_ms=$(median_ms keyloom)
m_ms=$(median_ms minimal_win32_window)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each, medians; wine $(/usr/lib/wine/wine64 --version)"
printf '%-30s %9.1f ms\n' keyloom.exe "$k_ms" minimal_win32_window.exe "$m_ms"
printf '%-30s %9.2f\n' "keyloom / minimal" "$(awk -v a="$k_ms" -v b="$m_ms" 'BEGIN { print a / b }')"
