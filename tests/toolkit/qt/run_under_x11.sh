#!/usr/bin/env bash
# Runs a test program on a private X server with a real window manager, so that what the window
# manager reads (taskbar state, decorations, size hints, placement) is checked too. Exits 77, a
# skip, when the X server or the window manager is not installed or does not start.
set -uo pipefail
# shellcheck source=../../support/x_display.sh
source "$(dirname "$0")/../../support/x_display.sh"

if tool=$(missing_x_display_tool); then
    echo "skipped: $tool is not installed"
    exit 77
fi

work=$(mktemp -d)
cleanup() {
    stop_x_display
    rm -rf "$work"
}
trap cleanup EXIT

if ! start_x_display "$work" -screen 0 1280x1024x24; then
    cat "$work/xvfb.log" "$work/openbox.log" 2>/dev/null
    echo "skipped: the X display did not start"
    exit 77
fi

QT_QPA_PLATFORM=xcb "$@"
