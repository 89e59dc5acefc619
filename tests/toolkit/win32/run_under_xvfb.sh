#!/usr/bin/env bash
# Runs a Windows test program under wine64 on a private Xvfb display with openbox managing it, so
# that its windows have an X server to live on without touching the user's. Exits 77 (skipped)
# when one of them is missing.
#
# The window manager is not there for what it draws: wine waits up to two seconds, each time it
# hides or destroys a top-level window, for the window manager to withdraw it, and with none that
# wait always runs out.
set -u
# shellcheck source=../../support/x_display.sh
source "$(dirname "$0")/../../support/x_display.sh"

if tool=$(missing_x_display_tool); then
    echo "$tool is missing" >&2
    exit 77
fi
if [ ! -x /usr/lib/wine/wine64 ]; then
    echo "wine64 is missing" >&2
    exit 77
fi

logs=$(mktemp -d)
trap 'stop_x_display; rm -rf "$logs"' EXIT
start_x_display "$logs" -screen 0 1280x1024x24 || exit 1

# Wine's desktop process outlives the program that started it by a few seconds, on the display it
# was started with, and a program started meanwhile makes its windows on that desktop: one that
# wineboot started without a display, or the last test's on a display that is gone, where no
# window can be made ("no driver could be loaded"). So the program starts once no desktop is left.
for _ in $(seq 30); do
    pgrep -f 'explorer.exe /desktop' >/dev/null || break
    sleep 0.2
done

/usr/lib/wine/wine64 "$@"
