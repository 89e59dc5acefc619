#!/usr/bin/env bash
# Runs the real program under strace in a bare X session (a window manager, no session bus)
# and uses every window as a person would: a name and a number typed, OK, the password
# copied, About, System Information, Help, Exit. Then proves from the trace that the program
# opened no file for writing, created, renamed or removed nothing, started no other program
# than its own volume probe, and made no socket but the display's; that its home, runtime and
# temporary folders are still empty; that it said nothing on standard error; and that what was
# typed and the password reached none of its output. Twice: in a session with a runtime folder,
# and in one without XDG_RUNTIME_DIR, as after su or in a container.
#
#   nothing_written.sh PROGRAM ARTEFACT_FOLDER
set -euo pipefail

program=$(realpath "$1")
artefacts=$2
mkdir -p "$artefacts"
rm -rf "$artefacts/home" "$artefacts/runtime" "$artefacts/tmp" "$artefacts/with-runtime" \
    "$artefacts/without-runtime" "$artefacts"/*.png

source "$(dirname "$0")/session.sh"
command -v strace >/dev/null || fail "strace is not installed"

# A home, a runtime and a temporary folder of the test's own that the program must leave as
# they are, and no session bus: the toolkit must not start one. The home is the user's alone,
# as Debian makes homes.
export HOME="$artefacts/home" TMPDIR="$artefacts/tmp"
mkdir -m 0700 "$HOME"
mkdir "$TMPDIR"
mkdir -m 0700 "$artefacts/runtime"
unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Uses every window of the program under strace and checks what it did; the trace and the
# program's output go to the folder of the run's name.
use_and_check() {
    local run=$artefacts/$1
    mkdir "$run"
    trace=$run/trace
    strace -f -qq -s 256 -o "$trace" -e trace=%file,%network,%process \
        "$program" >"$run/keyloom.out" 2>"$run/keyloom.err" &
    tracer=$!
    pids+=("$tracer")
    for _ in $(seq 100); do
        keyloom=$(pgrep -P "$tracer" -x keyloom || true)
        [ -n "$keyloom" ] && break
        sleep 0.1
    done
    [ -n "$keyloom" ] || fail "the program did not start under strace"

    name="Ada Lovelace"
    number="555-0100"
    main=$(wait_for_window "Keyloom" 20) || fail "the main window did not appear"
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool type --delay 20 "$name"
    xdotool key Tab
    xdotool type --delay 20 "$number"
    xdotool key Tab space
    sleep 0.5
    password=$(copy_with_keys "$main")
    [[ "$password" =~ ^$(expected_digits "$name" "$number")[a-z]*$ ]] \
        || fail "the password copied was '$password'"

    xdotool key Tab
    choose_from_menu Down
    about=$(wait_for_window "About" 10) || fail "About did not open"
    xdotool windowactivate --sync "$about"
    sleep 0.3
    xdotool key space
    sysinfo=$(wait_for_window "System Information" 20) || fail "System Information did not open"
    shoot "$sysinfo" system-information
    choose_from_menu Down Down
    wait_for_window "Help" 10 >/dev/null || fail "Help did not open"
    choose_from_menu Up
    # The program's own end, not the tracer's: strace also follows whatever the program started,
    # which may outlive it.
    wait_until_ended 10
    # The call may show unfinished, when its probe ends at the same moment.
    grep -q -E "^$keyloom +exit_group\(0(\)| <unfinished)" "$trace" ||
        fail "the program did not exit with 0"

    # The trace saw the program at work: its display connection and its reading of the drives.
    grep -q -E "connect\(.*/tmp/\.X11-unix/X${DISPLAY#:}\"" "$trace" || fail "the trace has no display connection"
    grep -q -E 'open(at)?\(.*"/proc/self/mountinfo", O_RDONLY' "$trace" || fail "the trace has no reading of the mounts"

    # Only the program itself runs, and its volume probe with an empty environment: no dbus-launch,
    # no helper of the toolkit.
    probe=$(realpath "$(find "$(dirname "$program")/../lib" -name keyloom-volume-probe -type f)")
    started=$(grep -E 'execve\(' "$trace" | grep -v -F "execve(\"$program\"" |
        grep -v -F "execve(\"$probe\", [\"$probe\"], 0x" | grep -v ' = -1 ' || true)
    [ -z "$started" ] || fail "the program started another program:"$'\n'"$started"
    grep -E "execve\(\"$probe\"" "$trace" | grep -q -v -F '/* 0 vars */' &&
        fail "the volume probe was given an environment"
    grep -q -F "execve(\"$probe\"" "$trace" || fail "the trace has no volume probe"

    # Files are opened for reading only; nothing is created, renamed, linked, removed or truncated.
    written=$(grep -E 'open(at|at2)?\(.*O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' "$trace" |
        grep -v -E '"/dev/null", O_(RDWR|WRONLY)\b' || true)
    [ -z "$written" ] || fail "files opened for writing:"$'\n'"$written"
    changed=$(grep -E '(^|[0-9] +)(creat|mkdir|mkdirat|mknod|mknodat|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|truncate|chmod|fchmodat|chown|fchownat)\(' \
        "$trace" | grep -v ' = -1 E' || true)
    [ -z "$changed" ] || fail "the program changed the file system:"$'\n'"$changed"

    # The display's socket is the only one; a user look-up may ask the name service's cache.
    sockets=$(grep -E '(^|[0-9] +)socket\(' "$trace" | grep -v 'socket(AF_UNIX, SOCK_STREAM' || true)
    [ -z "$sockets" ] || fail "sockets other than local streams:"$'\n'"$sockets"
    connections=$(grep -E '(^|[0-9] +)connect\(' "$trace" | grep -v -E \
        "sun_path=@?\"/tmp/\\.X11-unix/X${DISPLAY#:}\"|sun_path=\"/var/run/nscd/socket\"" || true)
    [ -z "$connections" ] || fail "connections other than the display's:"$'\n'"$connections"

    left=$(find "$HOME" "$artefacts/runtime" "$TMPDIR" -mindepth 1)
    [ -z "$left" ] || fail "the program left files behind:"$'\n'"$left"
    [ ! -s "$run/keyloom.err" ] || fail "the program said:"$'\n'"$(cat "$run/keyloom.err")"

    for secret in "$name" "$number" "$password"; do
        if grep -q -F "$secret" "$run/keyloom.out" "$run/keyloom.err"; then
            fail "'$secret' reached the program's output"
        fi
    done
    echo "PASS $1: $(grep -c '' "$trace") traced calls; nothing written, started or sent"
}

export XDG_RUNTIME_DIR="$artefacts/runtime"
use_and_check with-runtime
# Without it, Qt 6.4 makes $TMPDIR/runtime-<user> when it starts and says so on standard error.
unset XDG_RUNTIME_DIR
use_and_check without-runtime
