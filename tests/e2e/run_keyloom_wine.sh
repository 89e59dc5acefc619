#!/usr/bin/env bash
# Runs the Windows program under wine on a virtual X display with a window manager and
# uses it as a person would, with the mouse and the keyboard: watches the splash, presses OK
# with each box empty in turn and reads both messages, gets a password, opens About, System
# Information and Help from the menu, and ends it with Exit. What the windows show is read from
# outside the program with WINDOW_TEXTS; screenshots of every window go to the artefact folder.
#
#   run_keyloom_wine.sh PROGRAM WINDOW_TEXTS ARTEFACT_FOLDER
#
# WINEPREFIX names the prefix to run in; a wineserver may already run for it. KEYLOOM_WINE names
# the wine loader for the program's processor, wine64 unless told. The 32-bit program needs the
# 32-bit loader: wine64 would start it as a process of its own through start.exe, and the run
# finds the windows by the process it started. Exits 77 (skipped) when the loader is missing.
set -euo pipefail

program=$1
window_texts=$2
artefacts=$3
wine=${KEYLOOM_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$wine" ]; then
    echo "$wine is missing" >&2
    exit 77
fi
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/session.sh"

# What the visible windows show, as WINDOW_TEXTS prints it.
texts() {
    "$wine" "$window_texts" 2>/dev/null
}

# The lines of the windows with the given class and caption: the window's own, then its
# controls'.
window_lines() {
    texts | awk -F'\t' -v class="$1" -v caption="$2" \
        '$1 == "window" { on = ($2 == class && $3 == caption) } on'
}

# Waits until a window with the given class and caption shows a control with the given text,
# and prints that window's lines.
wait_for_text() {
    local class=$1 caption=$2 text=$3 seconds=$4 lines
    for _ in $(seq $(( seconds * 4 ))); do
        lines=$(window_lines "$class" "$caption")
        if echo "$lines" | awk -F'\t' -v text="$text" '$1 == "control" && $3 == text { found = 1 }
                                                      END { exit !found }'; then
            echo "$lines"
            return 0
        fi
        sleep 0.25
    done
    return 1
}

# Clicks the middle of the control with the given class and text in the given window's lines.
click_control() {
    local lines=$1 class=$2 text=$3 x y
    read -r x y <<<"$(echo "$lines" | awk -F'\t' -v class="$class" -v text="$text" '
        $1 == "control" && $2 == class && $3 == text {
            split($4, r, ","); print r[1] + int(r[3] / 2), r[2] + int(r[4] / 2); exit
        }')"
    [ -n "$x" ] || fail "no $class '$text' to click"
    xdotool mousemove --sync "$x" "$y" click 1
}

# The X window of a message box: the visible window of the program named "Keyloom" that is
# not the main window.
message_window() {
    local id
    for id in $(visible_windows); do
        if [ "$id" != "$main" ] && [ "$(xdotool getwindowname "$id")" = "Keyloom" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Expects a message box with the given text, photographs it and closes it with Enter, which
# presses its only button.
expect_message() {
    local text=$1 shot=$2 box
    wait_for_text "#32770" "Keyloom" "$text" 10 >/dev/null || fail "no message '$text'"
    box=$(message_window) || fail "the message '$text' has no window"
    shoot "$box" "$shot"
    xdotool windowactivate --sync "$box"
    xdotool key Return
    for _ in $(seq 40); do
        window_lines "#32770" "Keyloom" | grep -q . || break
        sleep 0.25
    done
    window_lines "#32770" "Keyloom" | grep -q . && fail "the message '$text' did not close"
    echo "message: $text"
}

# The window's icon once wine has given it one: every window of a wine program has one, its
# own or wine's Windows logo.
icon_when_set() {
    local icon
    for _ in $(seq 20); do
        icon=$(window_icon "$1")
        [ -n "$icon" ] && break
        sleep 0.1
    done
    [ -n "$icon" ] || fail "a window has no icon at all"
    echo "$icon"
}

# A window shows no icon of the program's when its icon is neither the main window's nor
# System Information's.
expect_no_program_icon() {
    local icon=$1 what=$2
    [ "$icon" != "$main_icon" ] && [ "$icon" != "$sysinfo_icon" ] \
        || fail "$what shows an icon of the program's"
}

started=$(date +%s.%N)
"$wine" "$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The splash: centred, without frame or taskbar entry, with its texts.
splash=$(wait_for_window "*" 20) || fail "no splash appeared"
splash_seen=$(date +%s.%N)
shoot "$splash" splash
splash_icon=$(icon_when_set "$splash")
net_wm_state "$splash" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the splash has a taskbar entry"
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ $(( 2 * X + WIDTH - 1024 )) -ge -1 ] && [ $(( 2 * X + WIDTH - 1024 )) -le 1 ] \
    && [ $(( 2 * Y + HEIGHT - 768 )) -ge -1 ] && [ $(( 2 * Y + HEIGHT - 768 )) -le 1 ] \
    || fail "the splash is not centred: ${WIDTH}x${HEIGHT} at $X,$Y"
# Read once: the splash is gone three seconds after it came, and each reading starts a program.
splash_lines=$(wait_for_text "KeyloomWindow" "" "Key" 2) || fail "the splash does not show 'Key'"
for text in "loom" "by the Keyloom team" "Copyright © 2026"; do
    echo "$splash_lines" | awk -F'\t' -v text="$text" '$1 == "control" && $3 == text { found = 1 }
                                                      END { exit !found }' \
        || fail "the splash does not show '$text'"
done
echo "splash: centred, no taskbar entry, its texts shown"

main=$(wait_for_window "Keyloom" 10) || fail "the main window did not appear"
main_seen=$(date +%s.%N)
awk -v a="$main_seen" -v b="$splash_seen" 'BEGIN { exit !(a - b >= 2.5 && a - b <= 6) }' \
    || fail "the main window came $(awk -v a="$main_seen" -v b="$splash_seen" \
        'BEGIN { print a - b }') s after the splash"
echo "main window $(awk -v a="$main_seen" -v b="$started" 'BEGIN { printf "%.2f", a - b }') s after the start"
sleep 0.5
[ "$(visible_windows)" = "$main" ] || fail "the splash is still there"
if net_wm_state "$main" | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the main window has no taskbar entry"
fi

# Both messages, then the password, pressing OK with the mouse.
main_lines=$(wait_for_text "KeyloomWindow" "Keyloom" "OK" 5) || fail "the main window has no OK"
shoot "$main" main-empty
click_control "$main_lines" Button OK
expect_message "Please enter your name" message-name

# The name and number of the Linux run, which must give the same digits. (Letters beyond U.S.
# English reach wine through keys that xdotool binds for a moment, and wine can miss them; the
# code page of such letters is tested on both systems by the platform tests.)
name="Ada Lovelace"
number="555-0100"
click_control "$main_lines" Edit ""
xdotool type --delay 30 "$name"
click_control "$main_lines" Button OK
expect_message "Please enter your telephone number" message-number

main_lines=$(wait_for_text "KeyloomWindow" "Keyloom" "$name" 5) \
    || fail "the name was not typed: $(window_lines "KeyloomWindow" "Keyloom" | grep -P '^control\tEdit')"
click_control "$main_lines" Edit ""
xdotool type --delay 30 "$number"
click_control "$main_lines" Button OK
sleep 0.5
shoot "$main" main-password
password=$(window_lines "KeyloomWindow" "Keyloom" | awk -F'\t' '$1 == "control" && $2 == "Static" &&
    $3 ~ /^-?[0-9]+[a-z]*$/ { print $3 }')
digits=$(expected_digits "$name" "$number")
[[ "$password" =~ ^${digits}[a-z]*$ ]] && [ ${#password} -ge 8 ] \
    || fail "the password is '$password', not $digits and letters up to eight characters"
echo "password: $password"
copied=$(copy_with_keys "$main")
[ "$copied" = "$password" ] || fail "Ctrl+C copied '$copied', not the password $password"
echo "copied the password with Ctrl+C"

# The menu from its button; Down and Enter choose About.
# Under wine the Menu button is clicked where its window says it is, in place of the shared
# keyboard form.
choose_from_menu() {
    xdotool windowactivate --sync "$main"
    click_control "$main_lines" Button Menu
    sleep 0.5
    xdotool key "$@" Return
}
choose_from_menu Down
about=$(wait_for_window "About" 10) || fail "About did not open"
about_lines=$(wait_for_text "KeyloomWindow" "About" "System Info" 5) \
    || fail "About has no System Info button"
shoot "$about" about
net_wm_state "$about" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "About has a taskbar entry"

click_control "$about_lines" Button "System Info"
sysinfo=$(wait_for_window "System Information" 15) || fail "System Information did not open"
sleep 0.5
shoot "$sysinfo" system-information
net_wm_state "$sysinfo" | grep -q _NET_WM_STATE_SKIP_TASKBAR \
    || fail "System Information has a taskbar entry"
check_window_icons "$main" "$sysinfo"
main_icon=$(window_icon "$main")
sysinfo_icon=$(window_icon "$sysinfo")
expect_no_program_icon "$splash_icon" "the splash"
expect_no_program_icon "$(icon_when_set "$about")" About

# The report, copied as a user would copy it: drive C: is the prefix's folder on this machine.
copy_report "$sysinfo"
check_report_form "$artefacts/system-information.txt"
check_drive_block "$artefacts/system-information.txt" 'Disk C:\ :' "${WINEPREFIX:-$HOME/.wine}/drive_c"
echo "System Information lists C: with the sizes statvfs gives for its folder"

# Closed again, so that the main window's Menu button is in view: System Information, which has
# no button, from the keyboard, and About by its OK.
xdotool windowactivate --sync "$sysinfo"
xdotool key alt+F4
click_control "$about_lines" Button OK
for _ in $(seq 40); do
    [ "$(visible_windows)" = "$main" ] && break
    sleep 0.25
done
[ "$(visible_windows)" = "$main" ] || fail "About or System Information did not close"

choose_from_menu Down Down
help=$(wait_for_window "Help" 10) || fail "Help did not open"
sleep 0.3
shoot "$help" help
expect_no_program_icon "$(icon_when_set "$help")" Help
click_control "$(window_lines "KeyloomWindow" "Help")" Button OK

choose_from_menu Up
wait_until_ended 10
wait "$keyloom" || fail "the program exited with an error"
echo "Exit ended the program"
