# Sourced by the benchmarks that need windows: starts Xvfb and openbox on a display of their
# own, and stops them, and whatever else was added to started_pids, when the script ends.
#
#   source virtual_display.sh; start_virtual_display LOG_FOLDER

started_pids=()

stop_started() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

start_virtual_display() {
    local logs=$1 tool number
    for tool in Xvfb openbox xdotool xprop; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; return 1; }
    done
    # A display number nobody uses, so that a test run or a developer's own X server is safe.
    number=$(( 100 + RANDOM % 800 ))
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$(( number + 1 ))
    done
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM

    # No reset when the last client goes: a reset recompiles the keymap, which would fall on
    # whichever program connects next.
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset >"$logs/xvfb.log" 2>&1 &
    started_pids+=($!)
    for _ in $(seq 50); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    xprop -root >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; return 1; }

    openbox >"$logs/openbox.log" 2>&1 &
    started_pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start" >&2
    return 1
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
