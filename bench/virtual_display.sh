# Sourced by the benchmarks that need windows: starts Xvfb and openbox on a display of their
# own, and stops them, and whatever else was added to started_pids, when the script ends.
#
#   source virtual_display.sh; start_virtual_display LOG_FOLDER

# shellcheck source=../tests/support/x_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/x_display.sh"

started_pids=()

stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

start_virtual_display() {
    local logs=$1 tool
    tool=$(missing_x_display_tool) && { echo "$tool is not installed" >&2; return 1; }
    command -v xdotool >/dev/null || { echo "xdotool is not installed" >&2; return 1; }
    start_x_display "$logs" -screen 0 1024x768x24 -dpi 96 || return 1
    started_pids+=("${x_display_pids[@]}")
}

# Microseconds on the wall clock, without a fork that would add to what is being timed.
now_us() {
    local now=${EPOCHREALTIME/[.,]/}
    echo "$now"
}

# The median of numbers, one a line.
median() {
    sort -n | awk '{ v[NR] = $1 }
                   END {
                       if (NR == 0) exit 1
                       print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                   }'
}
