# A private X display for the runs that open windows: Xvfb on a display number that the server
# picks itself (-displayfd), so that runs side by side, and a developer's own X server, never
# meet on one number, and openbox managing it. Sourced; it sets no trap of its own.
#
#   source tests/support/x_display.sh
#   start_x_display LOG_FOLDER [XVFB_OPTION...]     (e.g. -screen 0 1024x768x24 -dpi 96)
#   ...
#   stop_x_display                                  (or kill what x_display_pids holds)
#
# start_x_display exports DISPLAY, leaves out WAYLAND_DISPLAY and QT_QPA_PLATFORM, so that what
# runs next takes the private display, and returns once the window manager has announced itself:
# non-zero, with a line on standard error, when the server or the window manager did not start.
# Their output goes to xvfb.log and openbox.log in LOG_FOLDER.

x_display_pids=()

# Prints the first tool that the display needs and that is not installed; false when none is.
missing_x_display_tool() {
    local tool
    for tool in Xvfb openbox xprop; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool"
            return 0
        fi
    done
    return 1
}

start_x_display() {
    local logs=$1 number_file server
    shift
    number_file=$logs/xvfb.display
    : >"$number_file"
    # -noreset: a server that resets when its last client leaves, as a readiness check does,
    # refuses the client that connects next.
    Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$number_file" >"$logs/xvfb.log" 2>&1 &
    server=$!
    x_display_pids+=("$server")
    # The server writes its number once it accepts clients.
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        echo "Xvfb did not start (its log: $logs/xvfb.log)" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$number_file")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM

    openbox --sm-disable >"$logs/openbox.log" 2>&1 &
    x_display_pids+=("$!")
    # The window manager is ready once it has announced itself on the root window.
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        sleep 0.1
    done
    echo "openbox did not start on $DISPLAY (its log: $logs/openbox.log)" >&2
    return 1
}

stop_x_display() {
    local pid
    for pid in "${x_display_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${x_display_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    x_display_pids=()
}
