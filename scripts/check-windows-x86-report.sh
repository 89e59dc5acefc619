#!/usr/bin/env bash
# Checks the 32-bit program's --report: its form, that of every report (tests/e2e/report_form.sh),
# and the answers a 32-bit program gets. Exits 1, naming the first answer at fault, when it is
# not so.
#
#   check-windows-x86-report.sh REPORT PROCESSORS [MEMORY_ANSWER]
#
# PROCESSORS is the count a 32-bit program is told of. The memory figures must agree with each
# other: free at most total, a share in use of at most 100 %. Where the report shows the neutral
# 0 for all three, as the program does when the system's answer contradicts itself, the check
# needs MEMORY_ANSWER, the raw answer of the call ("load L total T free F", from
# memory_status_probe.exe): an answer that contradicts itself is named as wine's fault and
# passes; one that agrees with itself fails, as the program's.
set -euo pipefail
cd "$(dirname "$0")/.."

report=$1
processors=$2
answer=${3:-}

fail() {
    echo "$*" >&2
    exit 1
}
# shellcheck source=../tests/e2e/report_form.sh
source tests/e2e/report_form.sh
check_report_form "$report"

# Whether the decimal number A is at most B, for any count of digits: the system's answers are
# unsigned 64-bit numbers, past what the shell's arithmetic holds.
at_most() {
    local a=${1#"${1%%[!0]*}"} b=${2#"${2%%[!0]*}"}
    [ "${#a}" -lt "${#b}" ] || { [ "${#a}" -eq "${#b}" ] && [[ ! "$a" > "$b" ]]; }
}

# The value of a line before the drives, by its label.
value_of() {
    tr -d '\r' <"$report" | sed -n "/^Disk /q; s/^$1 *= //p"
}

[ "$(value_of "Operating System")" = "Windows NT" ] \
    || fail "the report names another system than Windows NT: $(value_of "Operating System")"
[ "$(value_of "Number of Processors")" = "$processors" ] \
    || fail "the report counts other than $processors processors: $(value_of "Number of Processors")"
if [ "$processors" -lt 31 ]; then
    [ "$(value_of "Active Processor")" = "#$(((1 << processors) - 1))" ] \
        || fail "the report has another processor mask: $(value_of "Active Processor")"
fi
[ "$(value_of "Processor Type")" = "Intel Pentium" ] \
    || fail "the report names another processor type: $(value_of "Processor Type")"

total=$(value_of "Total RAM")
free=$(value_of "Free RAM")
used=$(value_of "RAM used")
for size in "$total" "$free"; do
    [[ "$size" =~ ^[0-9]+\ Kb$ ]] || fail "the report has no memory size: $size"
done
[[ "$used" =~ ^[0-9]+\ %$ ]] || fail "the report has no memory load: $used"
at_most "${free% Kb}" "${total% Kb}" \
    || fail "the report has more memory free than in all: $free of $total"
at_most "${used% %}" 100 || fail "the report has more than all memory in use: $used"

tr -d '\r' <"$report" | sed -n '/^Disk /q; /drives *= /p' | grep -Ev '= [0-9]+$' >&2 \
    && fail "the report lacks the count of the drives above"
tr -d '\r' <"$report" | grep '^Disk ' | grep -Ev '^Disk [A-Z]:\\ :$' >&2 \
    && fail "the report has a drive that is no drive letter, above"
tr -d '\r' <"$report" | grep -q '^Disk ' || fail "the report shows no drive"

if [ "$total $free $used" = "0 Kb 0 Kb 0 %" ]; then
    # The neutral figures: right only where the system contradicts itself.
    raw=$(tr -d '\r' <"${answer:-/dev/null}" | head -n 1)
    read -r load_word load total_word total_bytes free_word free_bytes rest <<<"$raw" || true
    [ "$load_word $total_word $free_word" = "load total free" ] && [ -z "$rest" ] \
        && [[ "$load$total_bytes$free_bytes" =~ ^[0-9]+$ ]] \
        || fail "the report shows no memory figures, and the system's answer is not at hand"
    if at_most "$free_bytes" "$total_bytes" && at_most "$load" 100; then
        fail "the report shows no memory figures, though the system's answer agrees with itself: $raw"
    fi
    echo "wine contradicts itself, and the report shows the neutral memory figures:" \
        "its GlobalMemoryStatusEx answers a load of $load %, $free_bytes bytes free of $total_bytes"
fi
echo "the report has its form and the 32-bit answers"
