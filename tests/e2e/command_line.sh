#!/usr/bin/env bash
# The real program's command line, with no display to open windows on.
#   command_line.sh PROGRAM
set -euo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"
forget_display
source "$here/report_form.sh"

make_scratch
out=$scratch/out
err=$scratch/err
alone=$scratch/alone
mkdir "$alone"

run() {
    set +e
    timeout 20 "$program" "$@" >"$out" 2>"$err"
    status=$?
    set -e
}

run --version
[ "$status" -eq 0 ] || fail "--version exited with $status"
version=$(bash "$(dirname "$0")/../../scripts/keyloom-version.sh")
[ "$(head -n 1 "$out")" = "Keyloom $version" ] || fail "--version printed: $(cat "$out")"

run --help
[ "$status" -eq 0 ] || fail "--help exited with $status"
grep -q -- '--report' "$out" || fail "--help does not name --report"
[ ! -s "$err" ] || fail "--help wrote to standard error"

run --report
[ "$status" -eq 0 ] || fail "--report exited with $status: $(cat "$err")"
check_report_form "$out"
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

for wrong in --frobnicate -x "--report --password" "--password Alice 5550100"; do
    # shellcheck disable=SC2086
    run $wrong
    [ "$status" -eq 2 ] || fail "'$wrong' exited with $status"
    [ ! -s "$out" ] || fail "'$wrong' wrote to standard output"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "'$wrong' wrote $(wc -l <"$err") lines of error"
done

if "$program" --version >/dev/full 2>"$err"; then
    fail "a version that cannot be written was reported as written"
fi

# Without a display to open: one line that says so and names what works without one, exit 1,
# never Qt's abort. The environment, and the reason the line must give.
free_display=$(( 300 + RANDOM % 600 ))
while [ -e "/tmp/.X11-unix/X$free_display" ] || [ -e "/tmp/.X$free_display-lock" ]; do
    free_display=$(( free_display + 1 ))
done
# A compositor that answers, where Qt has no Wayland platform to use it with (qt6-wayland is not
# installed): one that only accepts, on a socket in the session's runtime folder.
compositor_case=
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland* >/dev/null 2>&1; then
    /usr/bin/python3 -c '
import os, signal, socket, sys
listening = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listening.bind(sys.argv[1])
listening.listen(8)
signal.pause()' "$alone/fake-compositor" &
    compositor=$!
    trap 'kill "$compositor" 2>/dev/null; rm -rf "$scratch"' EXIT
    for _ in $(seq 50); do
        [ -S "$alone/fake-compositor" ] && break
        sleep 0.1
    done
    compositor_case="WAYLAND_DISPLAY=fake-compositor|Qt's Wayland platform (qt6-wayland) is not installed for the Wayland display 'fake-compositor', DISPLAY is not set"
fi
while IFS='|' read -r environment reason; do
    [ -n "$environment$reason" ] || continue
    set +e
    # shellcheck disable=SC2086
    env XDG_RUNTIME_DIR="$alone" $environment timeout 20 "$program" </dev/null >"$out" 2>"$err"
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "with '$environment' the program exited with $status: $(cat "$err")"
    [ ! -s "$out" ] || fail "with '$environment' the program wrote to standard output"
    [ "$(wc -l <"$err")" -eq 1 ] || fail "with '$environment' it wrote:"$'\n'"$(cat "$err")"
    expected="keyloom: no display to show windows on ($reason); 'keyloom --report' and 'keyloom --password' work without one"
    [ "$(cat "$err")" = "$expected" ] || fail "with '$environment' it said: $(cat "$err")"
done <<CASES
|neither DISPLAY nor WAYLAND_DISPLAY is set
DISPLAY=:$free_display|the X display ':$free_display' cannot be opened
WAYLAND_DISPLAY=no-such-compositor|the Wayland display 'no-such-compositor' does not answer, DISPLAY is not set
XDG_SESSION_TYPE=wayland|neither DISPLAY nor WAYLAND_DISPLAY is set
QT_QPA_PLATFORM=xcb|DISPLAY is not set
QT_QPA_PLATFORM=wayland;xcb|WAYLAND_DISPLAY is not set, DISPLAY is not set
$compositor_case
CASES
# A platform that needs no display is Qt's to start: the program runs on it until stopped.
set +e
QT_QPA_PLATFORM=offscreen timeout 3 "$program" </dev/null >"$out" 2>"$err"
status=$?
set -e
[ "$status" -eq 124 ] || fail "on the offscreen platform the program ended with $status: $(cat "$err")"
grep -q 'no display' "$err" && fail "on the offscreen platform the program said: $(cat "$err")"

# The password from standard input, derived as the window derives it with code page 1252: the
# input (printf's format), the password (a pattern: its letters are drawn anew each time), the
# error and the status.
name_message="keyloom: Please enter your name"
number_message="keyloom: Please enter your telephone number"
control="keyloom: the input holds a control character (such as NUL or a tab), which the window cannot take"
ys=$(printf 'ÿ%.0s' $(seq 181))
while IFS='|' read -r input password error wanted; do
    set +e
    # shellcheck disable=SC2059
    printf -- "$input" | timeout 20 "$program" --password >"$out" 2>"$err"
    status=$?
    set -e
    [ "$status" -eq "$wanted" ] || fail "'$input' exited with $status: $(cat "$err")"
    [ "$(cat "$err")" = "$error" ] || fail "'$input' said: $(cat "$err")"
    if [ -z "$password" ]; then
        [ ! -s "$out" ] || fail "'$input' printed: $(cat "$out")"
    else
        [ "$(wc -l <"$out")" -eq 1 ] || fail "'$input' printed $(wc -l <"$out") lines"
        grep -q -x -E "$password" "$out" || fail "'$input' printed: $(cat "$out")"
    fi
done <<CASES
Alice\n5550100\n|46048[a-z]{3}||0
  Alice  \r\n 5550100 \r\n|46048[a-z]{3}||0
Alice\n5550100|46048[a-z]{3}||0
ecilA\n0010555\n|46048[a-z]{3}||0
Al\tice\n5550100\n||$control|1
Alice\n+1 (555) 010-0\n|46330[a-z]{3}||0
Jos\xc3\xa9\n+1 (555) 010-0\n|71656[a-z]{3}||0
\xe2\x82\xac\n1\n|16433[a-z]{3}||0
$ys\n1\n|11769574||0
||$name_message|1
\n5550100\n||$name_message|1
   \n5550100\n||$name_message|1
Alice\n||$number_message|1
Alice||$number_message|1
Alice\n \t\n||$control|1
Alice\n   \n||$number_message|1
Al\xffice\n5550100\n||keyloom: the input is not UTF-8 text|1
Alice\n\xc3\n||keyloom: the input is not UTF-8 text|1
CASES

# Nothing past the two lines is read: what follows stays for the next reader.
rest=$(printf 'Alice\n5550100\nthe rest\n' | { "$program" --password >/dev/null; cat; })
[ "$rest" = "the rest" ] || fail "after the password the input held: $rest"

# The program is undumpable before it reads the name: while it waits for it, its /proc files
# (memory, environment) belong to root, not to the user it runs as, so that no other process of
# that user reads them. Root reads every /proc file anyway, so as root it runs as nobody here.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
case $(uname -m) in
    x86_64) read_call=0 ;;
    aarch64) read_call=63 ;;
    *) fail "no number of the read call for $(uname -m)" ;;
esac
mkfifo "$alone/input"
"${as_user[@]}" "$program" --password <"$alone/input" >"$out" 2>"$err" &
reader=$!
exec 3>"$alone/input"
waiting=
for _ in $(seq 100); do
    if [ "$(cut -d ' ' -f 1-2 "/proc/$reader/syscall" 2>/dev/null)" = "$read_call 0x0" ] &&
        [ "$(readlink "/proc/$reader/exe")" = "$(realpath "$program")" ]; then
        waiting=yes
        break
    fi
    sleep 0.1
done
[ -n "$waiting" ] || fail "the program did not come to read its input"
[ "$(awk '/^Uid:/ { print $2 }' "/proc/$reader/status")" -ne 0 ] || fail "the program runs as root"
for file in environ mem; do
    [ "$(stat -c %u "/proc/$reader/$file")" -eq 0 ] ||
        fail "/proc/PID/$file of the waiting program belongs to its user: it is dumpable"
done
printf 'Alice\n5550100\n' >&3
exec 3>&-
wait "$reader" || fail "the undumpable program failed: $(cat "$err")"
grep -q -x -E '46048[a-z]{3}' "$out" || fail "the undumpable program printed: $(cat "$out")"

# A password that cannot be written is an error.
if printf 'Alice\n5550100\n' | "$program" --password >/dev/full 2>"$err"; then
    fail "a password that cannot be written was reported as written"
fi
grep -q 'could not be written' "$err" || fail "an unwritten password said: $(cat "$err")"

# At a terminal each line is asked for with the window's label, on standard error.
python3 "$here/password_at_terminal.py" "$program" >"$out" 2>"$err" ||
    fail "at a terminal: $(cat "$err")"
echo "PASS"
