#!/usr/bin/env bash
# The edges of the real program's command line, one case a row: control characters and a
# byte-order mark in the password's input, modes given together, "--" as the end of the
# options, the texts of --version and --help, options echoed with what would drive a terminal,
# and a report whose reader has gone.
#   command_line_edges.sh PROGRAM
set -euo pipefail

program=$1
# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"
forget_display

make_scratch
out=$scratch/out
err=$scratch/err

# Runs the program on standard output as the reader column says: "file", a pipe whose reader
# closed it before the program started ("closed"), the same with SIGPIPE ignored as a parent
# may leave it ("closed-ignored").
run() {
    local reader=$1 input=$2
    shift 2
    set +e
    case $reader in
        file)
            # shellcheck disable=SC2059
            printf -- "$input" | timeout 20 "$@" >"$out" 2>"$err"
            status=$?
            ;;
        closed | closed-ignored)
            : >"$out"
            timeout 20 python3 - "$reader" "$err" "$@" <<'PYTHON'
import os, subprocess, sys
reader, error = sys.argv[1], sys.argv[2]
read_end, write_end = os.pipe()
os.close(read_end)
with open(error, "w") as error_file:
    ended = subprocess.run(sys.argv[3:], stdin=subprocess.DEVNULL, stdout=write_end,
                           stderr=error_file,
                           restore_signals=(reader == "closed"))
sys.exit(ended.returncode if ended.returncode >= 0 else 128 - ended.returncode)
PYTHON
            status=$?
            ;;
    esac
    set -e
}

no_display="keyloom: no display to show windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); 'keyloom --report' and 'keyloom --password' work without one"
control="keyloom: the input holds a control character (such as NUL or a tab), which the window cannot take"
try="; try 'keyloom --help'"

# The arguments (as bash words), the reader, the input (printf's format), the status, a line
# that standard output must hold (an extended regular expression; empty: it holds nothing) and
# what standard error holds.
while IFS='|' read -r arguments reader input wanted line error; do
    eval "words=($arguments)"
    run "$reader" "$input" "$program" "${words[@]}"
    case="keyloom $arguments ($reader, input '$input')"
    [ "$status" -eq "$wanted" ] || fail "$case exited with $status: $(cat "$err")"
    [ "$(cat "$err")" = "$error" ] || fail "$case said: $(cat -v "$err")"
    if [ -z "$line" ]; then
        [ ! -s "$out" ] || fail "$case printed: $(cat -v "$out")"
    else
        grep -q -x -E -- "$line" "$out" || fail "$case printed: $(cat -v "$out")"
    fi
done <<CASES
--password|file|Al\0ice\n5550100\n|1||$control
--password|file|Alice\n555\033[2J0100\n|1||$control
--password|file|Al\tice\n5550100\n|1||$control
--password|file|Alice\r\r\n5550100\n|1||$control
--password|file|Alice\n5550100\177\n|1||$control
--password|file|Al\302\205ice\n5550100\n|1||$control
--password|file|\357\273\277Alice\n5550100\n|0|46048[a-z]{3}|
--password|file|\357\273\277Alice\r\n5550100\r\n|0|46048[a-z]{3}|
--password|file|\357\273\277\n5550100\n|1||keyloom: Please enter your name
--report --password|file||2||keyloom: --report and --password cannot be combined$try
--password --report|file||2||keyloom: --report and --password cannot be combined$try
--password --password|file||2||keyloom: one option at a time$try
--password Alice 5550100|file||2||keyloom: --password reads the name and the telephone number from standard input, not from the command line$try
--|file||1||$no_display
--report --|file||0|Operating System     = .*|
--password --|file|Alice\n5550100\n|0|46048[a-z]{3}|
-- --report|file||2||keyloom: unexpected argument '--report'$try
-- --help|file||2||keyloom: unexpected argument '--help'$try
--help --|file||0|Usage: keyloom .*|
--version|file||0|Keyloom 1\.00\.0001|
--version|file||0|Copyright \(C\) 2026 The Keyloom developers|
--version|file||0|License: proprietary; all rights reserved\.|
--help|file||0|Report bugs to The Keyloom developers <maintainers@keyloom\.example>\.|
\$'--x\e[2J\e[31m\r\n\xff'|file||2||keyloom: unknown option '--x\\033[2J\\033[31m\\015\\012\\377'$try
--report|closed||1||
--report|closed-ignored||1||
--version|closed||1||
CASES
echo "PASS"
