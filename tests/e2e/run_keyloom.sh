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

source "$(dirname "$0")/session.sh"

# Leak reports of a sanitizer build would come from the toolkit's libraries at exit, not from
# what this test looks at.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
started=$(date +%s.%N)
"$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The splash is the program's first window; it has no caption of its own.
splash=$(wait_for_window "*" 10) || fail "no splash appeared"
splash_seen=$(date +%s.%N)
shoot "$splash" splash
expect_no_icon "$splash" "the splash"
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

# OK with no name says so in a message box that the main window owns, so that the window manager
# puts it over the main window; Enter closes it, and the focus goes back to the name box.
xdotool key Tab Tab space
box=$(owned_message_box "$main")
echo "the message box is owned by the main window"
# Its icon is its owner's, as Qt gives an owned window that has none of its own.
window_icon "$box" | grep -q 'Icon (32 x 32)' \
    && [ "$(window_icon "$box")" = "$(window_icon "$main")" ] \
    || fail "the message box does not show the main window's icon"
xdotool windowactivate --sync "$box"
xdotool key Return
for _ in $(seq 30); do
    visible_windows | grep -qx "$box" || break
    sleep 0.1
done
visible_windows | grep -qx "$box" && fail "Enter did not close the message box"
xdotool windowactivate --sync "$main"
xdotool key shift+Tab shift+Tab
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

# Ctrl+C with the focus on OK copies the password: the digits the Western code page gives.
copied=$(copy_with_keys "$main")
digits=$(expected_digits "Ada Lovelace" "555-0100")
[[ "$copied" =~ ^${digits}[a-z]*$ ]] && [ ${#copied} -eq 8 ] \
    || fail "Ctrl+C copied '$copied', not the password of $digits and letters"
echo "copied the password: $copied"

# The menu, opened from the keyboard at its point of the window: the Menu button keeps the focus
# in the main window once Tab has moved it there from OK.
xdotool key Tab
xdotool key space
# shellcheck disable=SC2046
expect_menu_at "$main" $(menu_point)
xdotool key Down Return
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
check_window_icons "$main" "$sysinfo"
expect_no_icon "$about" About

# The report, copied as a user would copy it, must list the root filesystem with the sizes that
# statvfs gives for it.
copy_report "$sysinfo"
expect_plain_text_copy
check_drive_block "$artefacts/system-information.txt" 'Disk / :' /
check_report_form "$artefacts/system-information.txt"
echo "System Information lists / with the sizes statvfs gives"

choose_from_menu Down Down
help=$(wait_for_window "Help" 5) || fail "Help did not open"
sleep 0.3
shoot "$help" help
expect_no_icon "$help" Help

# Every window closes from the keyboard as the desktop closes windows: Alt+F4.
for window in "$help" "$sysinfo" "$about"; do
    xdotool windowactivate --sync "$window"
    xdotool key alt+F4
    for _ in $(seq 30); do
        visible_windows | grep -qx "$window" || break
        sleep 0.1
    done
    visible_windows | grep -qx "$window" && fail "Alt+F4 did not close $(xdotool getwindowname "$window")"
done
[ "$(visible_windows)" = "$main" ] || fail "more than the main window is left"
echo "Alt+F4 closed Help, System Information and About"

choose_from_menu Up
wait_until_ended 5
wait "$keyloom" || fail "the program exited with an error"
echo "Exit ended the program"
