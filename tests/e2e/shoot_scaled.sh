#!/usr/bin/env bash
# Runs the real program at a scale of 2 (QT_SCALE_FACTOR), as on a screen of 192 dots per inch,
# on a virtual X display with a window manager: the splash and the main window come up at twice
# their size, and their screenshots are kept beside those of the run at a scale of 1.
#
#   shoot_scaled.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/session.sh"

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
QT_SCALE_FACTOR=2 "$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The client areas in twips, at 96 dots per inch times two.
expect_size() {
    local window=$1 what=$2 width_twips=$3 height_twips=$4 WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local width=$(( 2 * ($(px "$width_twips")) )) height=$(( 2 * ($(px "$height_twips")) ))
    # The splash's one-pixel border, at this scale two pixels, goes around its client area.
    [ $(( WIDTH - width )) -ge 0 ] && [ $(( WIDTH - width )) -le 4 ] \
        && [ $(( HEIGHT - height )) -ge 0 ] && [ $(( HEIGHT - height )) -le 4 ] \
        || fail "$what is ${WIDTH}x${HEIGHT}, not ${width}x${height} and its border"
}

splash=$(wait_for_window "*" 10) || fail "no splash appeared"
shoot "$splash" splash-scale-2
expect_size "$splash" "the splash" 3885 2235
main=$(wait_for_window "Keyloom" 10) || fail "the main window did not appear"
sleep 0.5
shoot "$main" main-scale-2
expect_size "$main" "the main window" 4680 2730
echo "at a scale of 2: the splash and the main window at twice their size"
