#!/usr/bin/env bash
# The Windows program's command line under wine: the password from standard input as a pipe and
# typed into the console, its messages, --help winning over the rest of the line, and a report
# whose reader has gone.
#   command_line_wine.sh PROGRAM
# WINEPREFIX names the prefix to run in. KEYLOOM_WINE names the wine loader for the program's
# processor, wine64 unless told: wine64 starts a 32-bit program through a process of its own,
# which shares the console and so reads as a prompt waiting beside the program. Exits 77
# (skipped) when the loader is missing.
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
wine=${KEYLOOM_WINE:-/usr/lib/wine/wine64}
if [ ! -x "$wine" ]; then
    echo "$wine is missing" >&2
    exit 77
fi

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

make_scratch
out=$scratch/out
err=$scratch/err

# Wine's own complaints on standard error are not the program's.
program_error() {
    grep -v -E '^(wine|[0-9a-f]{4}:(err|fixme|warn)):' "$err" | tr -d '\r' || true
}

# The input (printf's format), the password's pattern, the message, the exit status. Only
# characters of ASCII, whose codes every ANSI code page shares.
while IFS='|' read -r input password error wanted; do
    set +e
    # shellcheck disable=SC2059
    printf -- "$input" | timeout 60 "$wine" "$program" --password >"$out" 2>"$err"
    status=$?
    set -e
    [ "$status" -eq "$wanted" ] || fail "'$input' exited with $status: $(cat "$err")"
    [ "$(program_error)" = "$error" ] || fail "'$input' said: $(cat "$err")"
    if [ -z "$password" ]; then
        [ ! -s "$out" ] || fail "'$input' printed: $(cat "$out")"
    else
        # The Windows program ends its lines with CR LF.
        grep -q -x -E "$password"$'\r' "$out" || fail "'$input' printed: $(od -c "$out" | head -3)"
        [ "$(wc -l <"$out")" -eq 1 ] || fail "'$input' printed $(wc -l <"$out") lines"
    fi
done <<'CASES'
Alice\n5550100\n|46048[a-z]{3}||0
  Alice  \r\n 5550100 \r\n|46048[a-z]{3}||0
Al\tice\n5550100||keyloom: the input holds a control character (such as NUL or a tab), which the window cannot take|1
||keyloom: Please enter your name|1
Alice\n||keyloom: Please enter your telephone number|1
Al\xffice\n5550100\n||keyloom: the input is not UTF-8 text|1
CASES

set +e
timeout 60 "$wine" "$program" --help x </dev/null >"$out" 2>"$err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "--help x exited with $status"
grep -q -- '--password' "$out" || fail "--help x printed: $(head -n 1 "$out")"

# A report whose reader closed its pipe before it began: status 1 and no message.
set +e
timeout 60 python3 - "$wine" "$program" "$err" <<'PYTHON'
import os, subprocess, sys
read_end, write_end = os.pipe()
os.close(read_end)
with open(sys.argv[3], "w") as error_file:
    ended = subprocess.run([sys.argv[1], sys.argv[2], "--report"], stdin=subprocess.DEVNULL,
                           stdout=write_end, stderr=error_file)
sys.exit(ended.returncode)
PYTHON
status=$?
set -e
[ "$status" -eq 1 ] || fail "a report into a closed pipe exited with $status"
[ -z "$(program_error)" ] || fail "a report into a closed pipe said: $(program_error)"

# Typed into wine's console: the prompts, and the console read as the console's own text.
python3 "$here/password_at_terminal.py" "$wine" "$program" >"$out" 2>"$err" ||
    fail "at a console: $(cat "$err")"
echo "PASS"
