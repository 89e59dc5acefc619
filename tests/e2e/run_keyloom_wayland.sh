#!/usr/bin/env bash
# Runs the real program in a Wayland session as a desktop starts it: under Debian's weston
# compositor (headless, with Xwayland), with WAYLAND_DISPLAY and DISPLAY set and
# XDG_SESSION_TYPE=wayland. The program keeps to Xwayland there, so its windows are driven and
# looked at through Xwayland as a person would use them: the splash, the main window and a
# password, the menu, About, System Information and Exit. Exits 77 (skipped) without weston or
# Xwayland. Screenshots go to the artefact folder.
#
#   run_keyloom_wayland.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.log

for tool in weston Xwayland; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

session_display=own
source "$(dirname "$0")/session.sh"

# A session's private runtime folder, where the compositor puts its socket.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/keyloom-wayland.XXXXXX")
chmod 700 "$runtime"
trap 'cleanup; rm -rf "$runtime"' EXIT
# Xwayland's socket goes where every X server's does; the folder is missing on a machine where
# no X server ran yet.
if [ ! -d /tmp/.X11-unix ]; then
    mkdir -m 1777 /tmp/.X11-unix || fail "cannot make /tmp/.X11-unix for Xwayland"
fi

socket="wayland-keyloom-$$"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --xwayland --socket="$socket" \
    --width=1024 --height=768 --idle-time=0 --log="$artefacts/weston.log" &
pids+=($!)
display=
for _ in $(seq 100); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$artefacts/weston.log" \
        2>/dev/null | tail -n 1 || true)
    [ -n "$display" ] && break
    sleep 0.1
done
[ -n "$display" ] || fail "weston did not start Xwayland"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket DISPLAY=$display XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
echo "weston on $WAYLAND_DISPLAY, Xwayland on $DISPLAY"

# weston hands Xwayland the keyboard as its seat's focus moves, and its headless back end has
# no seat: keys pressed through XTEST reach no window. The keys go to the window itself instead,
# as events sent to it, which the program takes as it takes typed ones.
keys() {
    local window=$1
    shift
    # A key that closes the window leaves xdotool failing on it; what the keys did is checked
    # after them.
    xdotool key --window "$window" --delay 50 "$@" 2>/dev/null || true
    sleep 0.3
}
typed() {
    xdotool type --window "$1" --delay 20 "$2" 2>/dev/null
}

# Opens the main window's menu from the keyboard, the focus being on its Menu button, and
# chooses the entry that the given keys lead to.
choose() {
    keys "$main" space
    sleep 0.5
    keys "$main" "$@" Return
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
started=$(date +%s.%N)
"$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")

# The splash, then the main window three seconds later. Where the splash stands is the
# compositor's choice: weston places the windows of X clients itself, as it does its own.
splash=$(wait_for_window "*" 20) || fail "no splash appeared"
shoot "$splash" splash
eval "$(xdotool getwindowgeometry --shell "$splash")"
echo "splash: ${WIDTH}x${HEIGHT} at $X,$Y on a screen of $(xdpyinfo | sed -n 's/ *dimensions: *\([0-9x]*\).*/\1/p')"
[ "$WIDTH" -eq $(( $(px 3885) + 2 )) ] && [ "$HEIGHT" -eq $(( $(px 2235) + 2 )) ] \
    || fail "the splash is ${WIDTH}x${HEIGHT}, not its layout's size with a one-pixel border"

main=$(wait_for_window "Keyloom" 20) || fail "the main window did not appear"
delay=$(awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { printf "%.2f", a - b }')
echo "main window after $delay s"
awk -v d="$delay" 'BEGIN { exit !(d >= 2.9) }' || fail "the main window came before three seconds"
sleep 0.5
[ "$(visible_windows)" = "$main" ] || fail "the splash is still there"

# OK with no name says so in a message box that the main window owns: weston keeps it above
# the main window, and places it where it places every new window of its own, whatever place
# the program asks for. Enter closes it, and the focus is back on OK.
keys "$main" Tab Tab space
box=$(owned_message_box "$main")
echo "the message box is owned by the main window; weston put it at $(screen_origin "$box")"
keys "$box" Return
visible_windows | grep -qx "$box" && fail "Enter did not close the message box"
keys "$main" shift+Tab shift+Tab

# A password, typed from the keyboard as in the X11 run. (Ctrl+C is the window's shortcut, and a
# window without the focus takes no shortcuts: the X11 run copies the password.)
result_crop="$(px 4455)x$(px 495)+$(px 120)+$(px 1800)"
shoot "$main" main-empty
typed "$main" "Ada Lovelace"
keys "$main" Tab
typed "$main" "555-0100"
keys "$main" Tab space
sleep 0.5
shoot "$main" main-password
convert "$artefacts/main-empty.png" -crop "$result_crop" +repage "$artefacts/result-before.tmp.png"
convert "$artefacts/main-password.png" -crop "$result_crop" +repage "$artefacts/result-after.tmp.png"
changed=$(compare -metric AE "$artefacts/result-before.tmp.png" "$artefacts/result-after.tmp.png" \
    null: 2>&1 || true)
rm -f "$artefacts"/*.tmp.png
[ "${changed%% *}" -gt 50 ] 2>/dev/null || fail "OK showed no password (changed pixels: $changed)"
echo "password shown ($changed pixels changed)"

# The menu, at its point of the window wherever weston put the window: About, and System
# Information from it.
keys "$main" Tab
keys "$main" space
# shellcheck disable=SC2046
expect_menu_at "$main" $(menu_point)
keys "$main" Down Return
about=$(wait_for_window "About" 5) || fail "About did not open"
keys "$about" space
sysinfo=$(wait_for_window "System Information" 10) || fail "System Information did not open"
sleep 0.5
shoot "$sysinfo" system-information
# The report is looked at, not selected or copied: the headless weston crashes as soon as the
# program takes an X selection. Dark pixels of text fill the box.
text_pixels=$(convert "$artefacts/system-information.png" -colorspace gray -threshold 50% \
    -negate -format '%[fx:int(mean * w * h)]' info:)
[ "$text_pixels" -gt 2000 ] || fail "System Information shows no report ($text_pixels dark pixels)"
echo "System Information shows the report"

# The program takes keys in the window that has the X focus, System Information's now: the main
# window gets it back as a click on it would give it.
xdotool windowfocus "$main" 2>/dev/null || true
sleep 0.3
choose Up
wait_until_ended 5
wait "$keyloom" || fail "the program exited with an error"
echo "Exit ended the program"

# Nothing on standard error: in particular no word of a missing Wayland plugin.
if [ -s "$artefacts/keyloom.log" ]; then
    cat "$artefacts/keyloom.log" >&2
    fail "the program wrote to its output"
fi
