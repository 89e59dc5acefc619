#!/usr/bin/env bash
# Runs a Windows test program under wine64 on a private Xvfb display with openbox managing it, so
# that its windows have an X server to live on without touching the user's. Exits 77 (skipped)
# when one of them is missing.
#
# The window manager is not there for what it draws: wine waits up to two seconds, each time it
# hides or destroys a top-level window, for the window manager to withdraw it, and with none that
# wait always runs out.
set -u

for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing" >&2
        exit 77
    fi
done
if [ ! -x /usr/lib/wine/wine64 ]; then
    echo "wine64 is missing" >&2
    exit 77
fi

# The first display number with no server and no lock left behind.
display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
    display=$((display + 1))
done

# -noreset: the server stays as it is when wine's last connection closes between programs.
Xvfb ":${display}" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
manager=
trap 'kill $manager "$xvfb" 2>/dev/null; wait 2>/dev/null' EXIT

for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display}" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start on :${display}" >&2
        exit 1
    fi
    sleep 0.1
done
export DISPLAY=":${display}"

openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The window manager is ready once it has announced itself on the root window.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

/usr/lib/wine/wine64 "$@"
