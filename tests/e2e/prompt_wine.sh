#!/usr/bin/env bash
# The command line typed at wine's cmd prompt, in a terminal that tmux drives as a person types:
# 'keyloom --password' runs keyloom.com, which the prompt waits for, and gives the password of
# the lines typed; keyloom.exe named at the prompt, which does not wait for it, refuses at once
# and takes none of them; and the prompt works afterwards, every letter of a command reaching it.
#   prompt_wine.sh KEYLOOM_EXE KEYLOOM_COM
# WINEPREFIX names the prefix to run in. Exits 77 (skipped) when wine64 or tmux is missing.
set -euo pipefail

program=$(realpath "$1")
companion=$(realpath "$2")
wine=/usr/lib/wine/wine64
for tool in "$wine" "$(command -v tmux || true)"; do
    if [ ! -x "$tool" ]; then
        echo "${tool:-tmux} is missing" >&2
        exit 77
    fi
done
[ "$(dirname "$program")" = "$(dirname "$companion")" ] || {
    echo "FAIL: keyloom.com is not beside keyloom.exe" >&2
    exit 1
}

# A server of its own, so that no other tmux session is touched.
tmux=(tmux -L "keyloom-prompt-$$")
trap '"${tmux[@]}" kill-server 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "The console showed:" >&2
    screen >&2
    exit 1
}

# The console's whole text, wrapped lines joined, without the blank rows below it.
screen() {
    "${tmux[@]}" capture-pane -p -J -S - -t prompt | sed -e 's/[[:space:]]*$//' -e '/^$/d'
}

# Waits up to SECONDS for a line of the console to match the extended pattern, which must match
# the whole line.
wait_for_line() {
    local pattern=$1 seconds=$2
    for _ in $(seq $((seconds * 5))); do
        if screen | grep -q -x -E -- "$pattern"; then
            return 0
        fi
        sleep 0.2
    done
    fail "no line '$pattern' within $seconds s"
}

# Keys are typed only once the prompt shows; wine's console takes them from the terminal as
# they come, like a person's.
type_line() {
    "${tmux[@]}" send-keys -t prompt -l -- "$1"
    "${tmux[@]}" send-keys -t prompt Enter
}

# The prompt in the programs' folder, as a person who unpacked the zip opens one there. PATHEXT
# is wine's own, .COM before .EXE.
folder=$(dirname "$program")
"${tmux[@]}" new-session -d -s prompt -x 200 -y 50 \
    "cd '$folder' && WINEDEBUG=-all exec '$wine' cmd"
wait_for_line "Z:.*>" 30

type_line "keyloom --password"
wait_for_line "Enter your name:" 30
type_line "Alice"
wait_for_line "Enter telephone number:" 10
type_line "5550100"
wait_for_line "46048[a-z]{3}" 10
type_line "echo status %ERRORLEVEL%"
wait_for_line "status 0" 10

# keyloom.exe comes back with the refusal after the prompt has shown again, and the prompt's line
# editing may then write over it; what is typed goes to the prompt whole, so that echo prints
# its text.
type_line "keyloom.exe --password"
wait_for_line "(.*>)?keyloom: a prompt does not wait for keyloom.exe .*keyloom.com" 30
type_line "echo the prompt has every letter"
wait_for_line "the prompt has every letter" 10
! screen | sed -n '/>keyloom.exe --password$/,$p' | grep -q "Enter your name:" ||
    fail "keyloom.exe asked for the name"
! screen | grep -q "Can't recognize" || fail "the prompt lost part of a command"
echo "PASS"
