#!/usr/bin/env bash
# The Windows zip made with CPack from the two cross-built programs: its listing, the programs'
# and their console companions' architectures and subsystems without their symbols, and a
# read-me with CR LF line ends. Each keyloom.com is taken from beside its keyloom.exe.
#   windows_zip.sh X86_KEYLOOM_EXE X64_KEYLOOM_EXE WORK_DIR
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/../..")
x86=$(realpath "$1")
x64=$(realpath "$2")
work=$3

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

rm -rf "$work"
cmake -S "$source_dir/packaging/windows" -B "$work" -G Ninja \
    -DKEYLOOM_X86_PROGRAM="$x86" -DKEYLOOM_X64_PROGRAM="$x64"
cmake --build "$work" --target package

version=$(bash "$source_dir/scripts/keyloom-version.sh")
top=keyloom-$version-windows
zip=$work/$top.zip
[ -f "$zip" ] || fail "no $top.zip in $work"

unzip -l "$zip"
# The file rows of the listing, folders left out: length, date, time and name.
listed=$(unzip -l "$zip" | awk 'NF == 4 && $1 ~ /^[0-9]+$/ && $4 !~ /\/$/ { print $4 }' | sort)
expected=$(printf '%s\n' "$top/README.txt" "$top/x64/keyloom.com" "$top/x64/keyloom.exe" \
    "$top/x86/keyloom.com" "$top/x86/keyloom.exe")
[ "$listed" = "$expected" ] || fail "the zip lists:"$'\n'"$listed"$'\n'"expected:"$'\n'"$expected"

unpacked=$work/unpacked
unzip -q "$zip" -d "$unpacked"
# The subsystem field of the optional header: 2 the window subsystem, 3 the console.
check_program() {
    local architecture=$1 format=$2 objdump=$3 name=$4 subsystem=$5
    local program=$unpacked/$top/$architecture/$name
    "$objdump" -f "$program" | grep -q "file format $format\$" ||
        fail "$architecture/$name is not $format: $("$objdump" -f "$program")"
    "$objdump" -t "$program" | grep -q '^no symbols$' ||
        fail "$architecture/$name still has its symbols"
    local headers
    headers=$("$objdump" -p "$program")
    grep -q -E "^Subsystem[[:space:]]+0+${subsystem}[[:space:]]" <<<"$headers" ||
        fail "$architecture/$name is not of subsystem $subsystem: $(grep '^Subsystem' <<<"$headers")"
}
for name_subsystem in keyloom.exe:2 keyloom.com:3; do
    check_program x86 pei-i386 i686-w64-mingw32-objdump "${name_subsystem%:*}" "${name_subsystem#*:}"
    check_program x64 pei-x86-64 x86_64-w64-mingw32-objdump "${name_subsystem%:*}" "${name_subsystem#*:}"
done

readme=$unpacked/$top/README.txt
lines=$(wc -l <"$readme")
crlf_lines=$(grep -c $'\r$' "$readme")
if [ "$lines" -eq 0 ] || [ "$crlf_lines" -ne "$lines" ]; then
    fail "README.txt has $crlf_lines CR LF line ends of $lines"
fi
[ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "README.txt's last line has no CR LF"
head -n 1 "$readme" | grep -q "^Keyloom $version"$'\r$' || fail "README.txt begins: $(head -n 1 "$readme")"
echo "PASS"
