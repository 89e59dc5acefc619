#!/usr/bin/env bash
# Runs a Windows test program under wine64 on a private Xvfb display, so that its windows have an
# X server to live on without touching the user's. Exits 77 (skipped) when either is missing.
set -u

if ! command -v Xvfb >/dev/null || [ ! -x /usr/lib/wine/wine64 ]; then
    echo "Xvfb or wine64 is missing" >&2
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
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT

for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X${display}" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start on :${display}" >&2
        exit 1
    fi
    sleep 0.1
done

DISPLAY=":${display}" /usr/lib/wine/wine64 "$@"
