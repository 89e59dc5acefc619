#!/usr/bin/env bash
# Inspects a built Windows program without running it: its machine and subsystem, that it
# imports nothing but Windows' own DLLs, its version information, icons and manifest; then
# prints its stripped size.
# Made for the 32-bit program, which this machine cannot execute; the 64-bit one passes too.
#
#   inspect-windows-program.sh PROGRAM i686|x86_64
set -euo pipefail

program=$1
processor=$2
tools=$processor-w64-mingw32
case "$processor" in
    i686) format=pei-i386 ;;
    x86_64) format=pei-x86-64 ;;
    *) echo "unknown processor $processor" >&2; exit 2 ;;
esac

fail() {
    echo "FAIL: $program: $*" >&2
    exit 1
}

headers=$("$tools-objdump" -p "$program")
grep -q "file format $format\$" <<<"$headers" || fail "not a $format program"
# Started from Explorer, a program of the console subsystem would open a console window too.
grep -qE '^Subsystem\s+00000002\s+\(Windows GUI\)$' <<<"$headers" \
    || fail "not a program of the window subsystem"

# DLLs that every Windows installation has in its system folder.
system_dlls='advapi32|comctl32|comdlg32|gdi32|kernel32|msvcrt|ole32|oleaut32|shell32|user32|uxtheme'
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
[ -n "$imports" ] || fail "imports no DLL at all"
foreign=$(grep -viE "^($system_dlls)\.dll\$" <<<"$imports" || true)
[ -z "$foreign" ] || fail "imports DLLs that Windows does not have: $(echo $foreign)"

resources=$("$tools-windres" -i "$program" -O rc)
expect() {
    grep -qF -- "$1" <<<"$resources" || fail "its resources lack $1"
}
expect ' FILEVERSION 1, 0, 0, 1'
expect ' PRODUCTVERSION 1, 0, 0, 1'
expect 'BLOCK "040904B0"'
expect 'VALUE "ProductName", "Keyloom"'
expect 'VALUE "InternalName", "Keyloom"'
expect 'VALUE "FileVersion", "1.00.0001"'
expect 'VALUE "ProductVersion", "1.00.0001"'
expect 'VALUE "Translation", 0x409, 1200'
expect 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""'
expect 'PerMonitorV2'
# The program's icon is the first icon group; the System Information icon the second. Each
# has a 32- and a 16-pixel image.
groups=$(grep -E '^[0-9]+ 14 /\* RT_GROUP_ICON \*/$' <<<"$resources" | cut -d' ' -f1 | paste -sd,)
[ "$groups" = "1,2" ] || fail "its icon groups are '$groups', not 1 and 2"
[ "$(grep -cE '"\\040\\040\\020\\000"|"\\020\\020\\020\\000"' <<<"$resources")" -eq 4 ] \
    || fail "its icon groups do not each hold a 32- and a 16-pixel image"

stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
"$tools-strip" -o "$stripped" "$program"
echo "$program: $format, imports $(echo $imports), version 1.00.0001, two icons;" \
    "$(stat -c %s "$stripped") bytes stripped"
