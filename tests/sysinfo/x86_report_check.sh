#!/usr/bin/env bash
# The check of the 32-bit program's report, on the report the unit tests keep and on copies of it
# changed as reports at fault have come: each must pass or fail as its row says, and a pass on
# the neutral memory figures must name the system's answer that contradicted itself.
#
#   x86_report_check.sh FOLDER      (a folder of its own for the changed reports)
set -euo pipefail
cd "$(dirname "$0")/../.."

folder=$1
mkdir -p "$folder"
stored=tests/sysinfo/reports/three_drives.txt
# The edit that gives the line of a label before the drives another value.
line() { printf 's/^%-21s= .*/%-21s= %s\r/;' "$1" "$1" "$2"; }
neutral="$(line "Total RAM" "0 Kb")$(line "Free RAM" "0 Kb")$(line "RAM used" "0 %")"

failures=0
# what | edit of the stored report (sed) | the call's raw answer, or none | pass or fail
while IFS='|' read -r what edit answer outcome; do
    report=$folder/report.txt
    sed "$edit" "$stored" >"$report"
    arguments=("$report" 8)
    if [ -n "$answer" ]; then
        printf '%s\r\n' "$answer" >"$folder/answer.txt"
        arguments+=("$folder/answer.txt")
    fi
    got=pass
    output=$(bash scripts/check-windows-x86-report.sh "${arguments[@]}" 2>&1) || got=fail
    if [ "$got" != "$outcome" ]; then
        echo "FAIL: $what: the check gave $got, not $outcome: $output"
        failures=$((failures + 1))
    elif [ -n "$answer" ] && [ "$got" = pass ] && ! grep -q "wine contradicts itself" <<<"$output"; then
        echo "FAIL: $what: the pass does not name wine's answer: $output"
        failures=$((failures + 1))
    fi
done <<EOF_CASES
as stored|||pass
a line lost|/^Windows version/d||fail
a blank line lost|/^RAM used/{n;d}||fail
a drive's line lost|/^Volumelabel/d||fail
a drive of no letter|s#^Disk C:\\\\ :#Disk / :#||fail
no drive|/^Disk /,\$d||fail
another system|$(line "Operating System" "Linux")||fail
other than the processors told|$(line "Number of Processors" "4")||fail
another processor mask|$(line "Active Processor" "#15")||fail
a 64-bit processor type|$(line "Processor Type" "")||fail
a drive count of no number|$(line "Fixed drives" "-")||fail
a share of 175 % in use|$(line "RAM used" "175 %")||fail
a share of 101 % in use|$(line "RAM used" "101 %")||fail
more free than in all|$(line "Free RAM" "16777217 Kb")||fail
both, as under emulation|$(line "RAM used" "175 %")$(line "Free RAM" "99999999 Kb")||fail
all in use|$(line "Free RAM" "0 Kb")$(line "RAM used" "100 %")||pass
neutral, no answer at hand|$neutral||fail
neutral, wine's answer free above total|$neutral|load 175 total 2147479552 free 13958643712|pass
neutral, wine's answer above 100 %|$neutral|load 175 total 4294967296 free 0|pass
neutral, an answer that agrees|$neutral|load 37 total 4294967296 free 2147483648|fail
neutral, wine's answer free above a total of 2^64 - 2|$neutral|load 37 total 18446744073709551614 free 18446744073709551615|pass
neutral, an answer of 2^64 - 1 that agrees|$neutral|load 37 total 18446744073709551615 free 4294967296|fail
more free than in all, in 20 digits|$(line "Total RAM" "10000000000000000000 Kb")$(line "Free RAM" "10000000000000000001 Kb")||fail
EOF_CASES
if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo PASS
