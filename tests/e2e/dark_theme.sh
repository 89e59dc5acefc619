#!/usr/bin/env bash
# Runs the real program under a dark desktop theme, qt6ct's "darker" colour scheme as a user of a
# dark desktop sets it, on a virtual X display with a window manager, and measures on its
# screenshots the contrast of the password, of a label and of the Help window's notice with
# their backgrounds: each must be at least 4.5 to 1.
#
#   dark_theme.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/session.sh"

scheme=/usr/share/qt6ct/colors/darker.conf
[ -r "$scheme" ] || fail "qt6ct is not installed"
# The theme's settings in a configuration folder of the run's own.
export XDG_CONFIG_HOME="$artefacts/config"
mkdir -p "$XDG_CONFIG_HOME/qt6ct"
cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
color_scheme_path=$scheme
custom_palette=true
style=Fusion
CONF
export QT_QPA_PLATFORMTHEME=qt6ct

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The contrast ratio of the colour drawn farthest from the background (the image's commonest
# colour) with that background: the glyphs' core against what is around them.
contrast() {
    convert "$1" -format %c histogram:info:- | /usr/bin/python3 -c '
import re, sys
counts = []
for line in sys.stdin:
    found = re.match(r"\s*(\d+):\s*\(\s*([\d.]+),\s*([\d.]+),\s*([\d.]+)", line)
    if found:
        counts.append((int(found[1]), tuple(float(v) for v in found.group(2, 3, 4))))
def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
background = luminance(max(counts)[1])
def ratio(l):
    return (max(l, background) + 0.05) / (min(l, background) + 0.05)
print("%.2f" % max(ratio(luminance(rgb)) for _, rgb in counts))'
}

# Crops a client area's rectangle, given in twips, from a screenshot and checks its contrast.
expect_readable() {
    local shot=$1 what=$2 left=$3 top=$4 width=$5 height=$6 inset=${7:-0} ratio
    local crop="$(( $(px "$width") - 2 * inset ))x$(( $(px "$height") - 2 * inset ))"
    crop+="+$(( $(px "$left") + inset ))+$(( $(px "$top") + inset ))"
    convert "$artefacts/$shot.png" -crop "$crop" +repage "$artefacts/$shot-$what.png"
    ratio=$(contrast "$artefacts/$shot-$what.png")
    echo "$what: contrast $ratio:1"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "$what is unreadable: $ratio:1"
}

main=$(wait_for_window "Keyloom" 15) || fail "the main window did not appear"
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool type --delay 20 "Ada Lovelace"
xdotool key Tab
xdotool type --delay 20 "555-0100"
xdotool key Tab space
sleep 0.5
shoot "$main" main-dark

# The theme is in force: the text boxes show its dark base colour.
box=$(convert "$artefacts/main-dark.png" -crop "1x1+$(px 4400)+$(px 500)" -format '%[hex:u]' info:)
[ "${box:0:6}" = 3D3D3D ] || fail "the dark theme is not in force: a text box is #$box"
echo "the text boxes show the theme's #3D3D3D"

# Inside the password's border, which is drawn in the text's colour.
expect_readable main-dark password 120 1800 4455 495 2
expect_readable main-dark "enter-your-name" 120 120 4455 255

xdotool key Tab
choose_from_menu Down Down
help=$(wait_for_window "Help" 5) || fail "Help did not open"
sleep 0.3
shoot "$help" help-dark
expect_readable help-dark notice 120 600 4455 495

choose_from_menu Up
wait_until_ended 5
wait "$keyloom" || fail "the program exited with an error"
echo "under qt6ct's darker scheme every measured text reads at 4.5:1 or more"
