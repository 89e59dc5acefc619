#!/usr/bin/env bash
# Runs the real program on a virtual X display with a window manager and uses it as a person
# would: watches the splash, types a name and a number, presses OK, opens About and Help from
# the menu, and ends it with Exit. Screenshots go to the artefact folder.
#
#   run_keyloom.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb openbox xdotool xprop xclip import compare convert stat; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# A display number nobody uses, so that parallel runs and a developer's own X server are safe.
display_number=$(( 100 + RANDOM % 800 ))
while [ -e "/tmp/.X11-unix/X$display_number" ] || [ -e "/tmp/.X$display_number-lock" ]; do
    display_number=$(( display_number + 1 ))
done
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$artefacts/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done
xprop -root >/dev/null 2>&1 || fail "Xvfb did not start"

openbox >"$artefacts/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
    || fail "the window manager did not start"

# Leak reports of a sanitizer build would come from the toolkit's libraries at exit, not from
# what this test looks at.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
started=$(date +%s.%N)
"$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The visible top-level windows of the program, one id a line.
visible_windows() {
    xdotool search --all --onlyvisible --pid "$keyloom" 2>/dev/null || true
}

# Waits until a visible window of the program has the given name; "*" takes any window.
wait_for_window() {
    local name=$1 seconds=$2 id
    for _ in $(seq $(( seconds * 10 ))); do
        for id in $(visible_windows); do
            if [ "$name" = "*" ] || [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$name" ]; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$keyloom" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    return 1
}

net_wm_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null
}

# Left, right, top and bottom frame widths that the window manager gave the window, once it
# has decided on them; "none" if it has not within two and a half seconds.
frame_extents() {
    local extents
    for _ in $(seq 25); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
        case "$extents" in
            *=*) echo "${extents#*= }"; return 0 ;;
        esac
        sleep 0.1
    done
    echo "none"
}

shoot() {
    import -window "$1" "$artefacts/$2.png"
}

# Twips of a client area to pixels at 96 dpi.
px() {
    echo $(( ($1 + 7) / 15 ))
}

# The splash is the program's first window; it has no caption of its own.
splash=$(wait_for_window "*" 10) || fail "no splash appeared"
splash_seen=$(date +%s.%N)
shoot "$splash" splash
net_wm_state "$splash" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the splash has a taskbar entry"
# A loaded machine can leave the window manager too slow to publish the frame it chose within
# the splash's three seconds; then the decorations the program asked it for are what shows.
extents=$(frame_extents "$splash")
case "$extents" in
    "0, 0, 0, 0") echo "splash: no title bar (frame $extents), skips the taskbar" ;;
    none)
        motif_hints=$(xprop -id "$splash" _MOTIF_WM_HINTS 2>/dev/null)
        read -r flags _ decorations _ <<<"$(echo "${motif_hints#*= }" | tr -d ,)"
        [ $(( flags & 2 )) -ne 0 ] && [ $(( decorations )) -eq 0 ] \
            || fail "the splash asks for a title bar or frame: $motif_hints"
        echo "splash: asks for no decorations ($motif_hints), skips the taskbar"
        ;;
    *) fail "the splash has a title bar or frame: $extents" ;;
esac

main=$(wait_for_window "Keyloom" 10) || fail "the main window did not appear"
main_seen=$(date +%s.%N)
delay=$(awk -v a="$main_seen" -v b="$started" 'BEGIN { printf "%.2f", a - b }')
echo "main window after $delay s"
awk -v d="$delay" 'BEGIN { exit !(d >= 2.9) }' || fail "the main window came before three seconds"
awk -v a="$main_seen" -v b="$splash_seen" 'BEGIN { exit !(a - b <= 6) }' \
    || fail "the main window came late"
sleep 0.5
[ "$(visible_windows)" = "$main" ] || fail "the splash is still there"
if net_wm_state "$main" | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the main window has no taskbar entry"
fi

# The password label, before and after OK.
result_crop="$(px 4455)x$(px 495)+$(px 120)+$(px 1800)"
xdotool windowactivate --sync "$main"
sleep 0.3
shoot "$main" main-empty
xdotool type --delay 20 "Ada Lovelace"
xdotool key Tab
xdotool type --delay 20 "555-0100"
xdotool key Tab space
sleep 0.5
shoot "$main" main-password
convert "$artefacts/main-empty.png" -crop "$result_crop" +repage "$artefacts/result-before.tmp.png"
convert "$artefacts/main-password.png" -crop "$result_crop" +repage "$artefacts/result-after.tmp.png"
changed=$(compare -metric AE "$artefacts/result-before.tmp.png" "$artefacts/result-after.tmp.png" \
    null: 2>&1 || true)
rm -f "$artefacts"/*.tmp.png
[ "${changed%% *}" -gt 50 ] 2>/dev/null || fail "OK showed no password (changed pixels: $changed)"
echo "password shown ($changed pixels changed)"

# The menu, opened from the keyboard: the Menu button keeps the focus in the main window once
# Tab has moved it there from OK.
xdotool key Tab
choose_from_menu() {
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool key space
    sleep 0.5
    xdotool key "$@" Return
}

choose_from_menu Down
about=$(wait_for_window "About" 5) || fail "About did not open"
sleep 0.3
shoot "$about" about
net_wm_state "$about" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "About has a taskbar entry"

# About opens with the focus on System Info: Space presses it.
xdotool windowactivate --sync "$about"
sleep 0.3
xdotool key space
sysinfo=$(wait_for_window "System Information" 10) || fail "System Information did not open"
sleep 0.5
shoot "$sysinfo" system-information
net_wm_state "$sysinfo" | grep -q _NET_WM_STATE_SKIP_TASKBAR \
    || fail "System Information has a taskbar entry"

# The report, copied as a user would copy it, must list the root filesystem with the sizes that
# statvfs gives for it.
xdotool windowactivate --sync "$sysinfo"
sleep 0.3
xdotool key ctrl+a ctrl+c
sleep 0.5
xclip -o -selection clipboard | tr -d '\r' >"$artefacts/system-information.txt" \
    || fail "the report could not be copied"
grouped() {
    echo "$1" | rev | sed 's/[0-9]\{3\}/&./g; s/\.$//' | rev
}
read -r blocks block_size available <<<"$(stat -f -c '%b %S %a' /)"
total=$(( blocks * block_size ))
free_now=$(( available * block_size ))
root_block=$(grep -A5 '^Disk / :$' "$artefacts/system-information.txt") \
    || fail "the report lists no root filesystem"
echo "$root_block" | grep -qx 'Drive Type        = Fixed drive' || fail "/ is not a fixed drive"
echo "$root_block" | grep -qx "Total disk space  = $(grouped "$total") Bytes" \
    || fail "the total of / is not $(grouped "$total"): $root_block"
reported_free=$(echo "$root_block" | sed -n 's/^Free disk space   = \([0-9.]*\) Bytes$/\1/p' | tr -d .)
[ -n "$reported_free" ] || fail "no free space for /"
drift=$(( reported_free > free_now ? reported_free - free_now : free_now - reported_free ))
[ "$drift" -le $(( 64 * 1024 * 1024 )) ] || fail "the free space of / is off by $drift bytes"
echo "System Information lists / with $(grouped "$total") bytes"

choose_from_menu Down Down
help=$(wait_for_window "Help" 5) || fail "Help did not open"
sleep 0.3
shoot "$help" help

choose_from_menu Up
for _ in $(seq 50); do
    kill -0 "$keyloom" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$keyloom" 2>/dev/null; then
    fail "Exit did not end the program"
fi
wait "$keyloom" || fail "the program exited with an error"
echo "Exit ended the program"
