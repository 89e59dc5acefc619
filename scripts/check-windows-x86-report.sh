#!/usr/bin/env bash
# Checks the 32-bit program's --report: its form, that of the report the unit tests keep, and
# the answers a 32-bit program gets. Exits 1, naming the first line at fault, when it is not so.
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
answer=${3:-/dev/null}

awk -v processors="$processors" -v answer="$answer" '
    function fail(what) {
        print "the report " what ": line " FNR ": " $0 > "/dev/stderr"
        bad = 1
        exit 1
    }
    # What a line must begin with: its label up to "= ", the header of a drive block, or nothing
    # for a blank line.
    function start(line) {
        if (line ~ /^Disk /) return "Disk "
        return match(line, /= /) ? substr(line, 1, RSTART + 1) : line
    }
    { sub(/\r$/, "") }
    FNR == NR { stored[++storedLines] = $0; next }
    FNR == 1 {
        for (i = 1; i <= storedLines && stored[i] !~ /^Disk /; i++) {}
        machineLines = i - 2
        for (j = 1; j <= machineLines; j++) machine[j] = start(stored[j])
        for (blockLines = 0; i - 1 + blockLines <= storedLines; blockLines++) {
            if (blockLines > 0 && stored[i - 1 + blockLines] == "") break
            block[blockLines] = start(stored[i - 1 + blockLines])
        }
    }
    FNR <= machineLines {
        want = machine[FNR]
        if (want == "") { if ($0 != "") fail("lacks a blank line"); next }
        name = want
        sub(/ *= $/, "", name)
        if (index($0, want) != 1) fail("lacks " name)
        value = substr($0, length(want) + 1)
        if (name == "Operating System" && value != "Windows NT")
            fail("names another system than Windows NT")
        if (name == "Number of Processors" && value != processors)
            fail("counts other than " processors " processors")
        if (name == "Active Processor" && processors < 31 && value != "#" (2 ^ processors - 1))
            fail("has another processor mask")
        if (name == "Processor Type" && value != "Intel Pentium") fail("names another processor type")
        if (name == "Total RAM" || name == "Free RAM") {
            if (value !~ /^[0-9]+ Kb$/) fail("has no memory size")
            # Compared as numbers: a count of kilobytes fits a double exactly.
            if (name == "Total RAM") totalRam = value + 0
            else if (value + 0 > totalRam) fail("has more memory free than in all")
            else freeRam = value + 0
        }
        if (name == "RAM used") {
            if (value !~ /^[0-9]+ %$/) fail("has no memory load")
            if (value + 0 > 100) fail("has more than all memory in use")
            if (totalRam == 0 && freeRam == 0 && value + 0 == 0) neutralMemory = FNR
        }
        if (name ~ / drives$/ && value !~ /^[0-9]+$/) fail("lacks the count of " name)
        next
    }
    {
        line = (FNR - machineLines - 1) % blockLines
        want = block[line]
        if (want == "") { if ($0 != "") fail("lacks a blank line"); next }
        if (want == "Disk ") {
            if ($0 !~ /^Disk [A-Z]:\\ :$/) fail("lacks a drive block")
            drives++
        } else if (index($0, want) != 1) {
            sub(/ *= $/, "", want)
            fail("lacks " want)
        }
    }
    END {
        if (bad) exit 1
        if (machineLines < 1 || drives < 1 || (FNR - machineLines) % blockLines != 0) {
            print "the report shows no drive or ends inside a drive block" > "/dev/stderr"
            exit 1
        }
        if (!neutralMemory) exit 0
        # The neutral figures: right only where the system contradicts itself.
        if ((getline raw < answer) <= 0 || split(raw, field, " ") != 6 ||
            field[1] != "load" || field[3] != "total" || field[5] != "free") {
            print "the report shows no memory figures, and the system'"'"'s answer is not at hand" \
                > "/dev/stderr"
            exit 1
        }
        if (field[6] + 0 > field[4] + 0 || field[2] + 0 > 100) {
            print "wine contradicts itself, and the report shows the neutral memory figures:" \
                " its GlobalMemoryStatusEx answers a load of " field[2] " %, " field[6] \
                " bytes free of " field[4]
            exit 0
        }
        print "the report shows no memory figures, though the system'"'"'s answer agrees with" \
            " itself: " raw > "/dev/stderr"
        exit 1
    }
' tests/sysinfo/reports/three_drives.txt "$report"
echo "the report has its form and the 32-bit answers"
