#!/usr/bin/env bash
# The real program's command line, with no display to open windows on.
#   command_line.sh PROGRAM
set -euo pipefail

program=$1
unset DISPLAY WAYLAND_DISPLAY

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

out=$(mktemp)
err=$(mktemp)
alone=$(mktemp -d)
trap 'rm -rf "$out" "$err" "$alone"' EXIT

run() {
    set +e
    timeout 20 "$program" "$@" >"$out" 2>"$err"
    status=$?
    set -e
}

run --version
[ "$status" -eq 0 ] || fail "--version exited with $status"
[ "$(cat "$out")" = "Keyloom 1.00.0001" ] || fail "--version printed: $(cat "$out")"

run --help
[ "$status" -eq 0 ] || fail "--help exited with $status"
grep -q -- '--report' "$out" || fail "--help does not name --report"
[ ! -s "$err" ] || fail "--help wrote to standard error"

run --report
[ "$status" -eq 0 ] || fail "--report exited with $status: $(cat "$err")"
head -n 1 "$out" | grep -q '^Operating System     = ' || fail "--report began: $(head -n 1 "$out")"
grep -q '^Disk / :$' "$out" || fail "--report has no block for /"
grep -q $'\r' "$out" && fail "--report has CR line ends"

# The command line never loads the window toolkit: no Qt library is mapped for the report.
LD_DEBUG=files "$program" --report 2>"$err" >/dev/null || fail "--report failed under LD_DEBUG"
grep -q 'libQt6' "$err" && fail "--report loaded Qt: $(grep -m 1 'libQt6' "$err")"

# A copy of the program without its toolkit module says so and fails, before any window.
cp "$program" "$alone/keyloom"
set +e
timeout 20 "$alone/keyloom" >"$out" 2>"$err"
status=$?
set -e
[ "$status" -eq 1 ] || fail "the program without its toolkit exited with $status"
grep -q '^keyloom: cannot load the window toolkit: ' "$err" ||
    fail "the program without its toolkit said: $(cat "$err")"
"$alone/keyloom" --version >/dev/null || fail "the program without its toolkit has no command line"

for wrong in --frobnicate -x "--report --help"; do
    # shellcheck disable=SC2086
    run $wrong
    [ "$status" -eq 2 ] || fail "'$wrong' exited with $status"
    [ ! -s "$out" ] || fail "'$wrong' wrote to standard output"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "'$wrong' wrote $(wc -l <"$err") lines of error"
done

if "$program" --version >/dev/full 2>"$err"; then
    fail "a version that cannot be written was reported as written"
fi
echo "PASS"
