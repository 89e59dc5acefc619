#!/usr/bin/env bash
# Runs the real program with its accessibility bridge on, on a virtual X display with a window
# manager and a session bus of its own, and uses it through the accessibility tree (AT-SPI) as a
# screen reader would: the boxes found by their labels' names, OK pressed, the password read
# back and its change announced.
#
#   read_password_aloud.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$1
artefacts=$2
mkdir -p "$artefacts"
rm -f "$artefacts"/*.png

source "$(dirname "$0")/session.sh"

bus_launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-launch >/dev/null || fail "dbus-launch is not installed"
[ -x "$bus_launcher" ] || fail "the AT-SPI bus launcher is not installed"

# The session bus and the accessibility bus keep their files in a home of the test's own.
export HOME="$artefacts/home"
mkdir -p "$HOME"
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
"$bus_launcher" --launch-immediately >"$artefacts/at-spi.log" 2>&1 &
pids+=($!)

# Leak reports of a sanitizer build would come from the toolkit's libraries at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$artefacts/keyloom.log" 2>&1 &
keyloom=$!
pids+=("$keyloom")
main=$(wait_for_window "Keyloom" 15) || fail "the main window did not appear"
xdotool windowactivate --sync "$main"

name="Ada Lovelace"
number="555-0100"
password=$(/usr/bin/python3 "$(dirname "$0")/read_password.py" "$name" "$number") \
    || fail "the password could not be read through the accessibility tree"
shoot "$main" main-password
digits=$(expected_digits "$name" "$number")
[[ "$password" =~ ^${digits}[a-z]*$ ]] && [ ${#password} -eq 8 ] \
    || fail "the tree gives the password '$password', not $digits and letters up to eight"
echo "read through the accessibility tree: $password"
