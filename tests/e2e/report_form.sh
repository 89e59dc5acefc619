# The form of every System Information report, whatever the system: the lines before the drives
# with their labels in order, then a block of the same lines for each drive. The form is read
# from a report that the unit tests keep (tests/sysinfo/reports/three_drives.txt, built from the
# report's own table of lines and compared with it byte for byte), so that the labels are
# written nowhere else.
#
# Sourced by a run that defines `fail`; a report to check has LF line ends.

stored_reports=$(cd "$(dirname "${BASH_SOURCE[0]}")/../sysinfo/reports" 2>/dev/null && pwd) ||
    fail "no stored reports in tests/sysinfo/reports"
stored_report=$stored_reports/three_drives.txt
[ -f "$stored_report" ] || fail "no stored report at $stored_report"

# The labels of the lines before the drives, each with its "=", and their blank lines, joined by
# "|".
report_machine_labels() {
    tr -d '\r' | sed -n '/^Disk /q; s/= .*/=/p; /^$/p' | paste -sd '|'
}

# The labels of a drive block's lines after its header, each with its "=", "|" before each; one
# line for each block, its header first.
report_drive_block_labels() {
    tr -d '\r' | sed -n '/^Disk /,$p' | awk '
        BEGIN { RS = ""; FS = "\n" }
        {
            labels = ""
            for (i = 2; i <= NF; i++) { label = $i; sub(/= .*/, "=", label); labels = labels "|" label }
            print $1 "\t" labels
        }'
}

# Checks that a saved report has the form of the stored one.
check_report_form() {
    local report=$1 labels want want_block
    want=$(report_machine_labels <"$stored_report")
    labels=$(report_machine_labels <"$report")
    [ "$labels" = "$want" ] || fail "the report's lines before the drives are not as expected: $labels"
    want_block=$(report_drive_block_labels <"$stored_report" | head -n 1 | cut -f 2)
    report_drive_block_labels <"$report" | awk -F '\t' -v want="$want_block" '
        $1 !~ /^Disk .* :$/ || $2 != want { print $1 $2; bad = 1 }
        END { exit bad }' >&2 || fail "a drive block of the report has another form"
}
