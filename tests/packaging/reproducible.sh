#!/usr/bin/env bash
# The Debian package and the Windows zip that a build made, made again from the same sources in
# another folder, some minutes later, and compared byte for byte: the programs carry no path of
# the folder and no time of the build, and the archives the last commit's time. The second build
# makes only what the two packages hold (no tests, no benchmarks).
#   reproducible.sh FIRST_DEB FIRST_ZIP WORK_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."

first_deb=$(realpath "$1")
first_zip=$(realpath "$2")
work=$(realpath -m "$3")

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

# The sources as they are checked out, local changes included, without the build's output.
rm -rf "$work"
mkdir -p "$work/src"
git ls-files -z | tar --null -T - -cf - | tar -C "$work/src" -xf -
# The time the first build's archives took from the last commit, which the copy has no record of.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

cd "$work/src"
cmake --preset program -B "$work/linux" >/dev/null
cmake --build "$work/linux"
(cd "$work/linux" && cpack -G DEB -B "$work/deb" >/dev/null)
for preset in windows-x86 windows-x64; do
    cmake --preset "$preset" -B "$work/$preset" -DKEYLOOM_BUILD_TESTS=OFF \
        -DKEYLOOM_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$work/$preset" --target keyloom
done
cmake -S packaging/windows -B "$work/windows-package" -G Ninja \
    -DKEYLOOM_X86_PROGRAM="$work/windows-x86/app/keyloom.exe" \
    -DKEYLOOM_X64_PROGRAM="$work/windows-x64/app/keyloom.exe" >/dev/null
cmake --build "$work/windows-package" --target package >/dev/null

second_deb=$(echo "$work"/deb/keyloom_*.deb)
second_zip=$work/windows-package/$(basename "$first_zip")
# On a difference, which members differ: the first step in finding what made it.
differing_members() {
    local unpack=$1 first=$2 second=$3
    mkdir -p "$work/a" "$work/b"
    (cd "$work/a" && $unpack "$first") && (cd "$work/b" && $unpack "$second")
    diff -r "$work/a" "$work/b" || true
    local archive
    for archive in "$work"/a/*.tar.*; do
        [ -e "$archive" ] || continue
        diff <(tar -tvf "$archive") <(tar -tvf "$work/b/${archive##*/}") || true
    done
}
cmp "$first_deb" "$second_deb" || {
    differing_members "ar x" "$first_deb" "$second_deb"
    fail "the Debian package built again differs"
}
cmp "$first_zip" "$second_zip" || {
    differing_members "unzip -q" "$first_zip" "$second_zip"
    fail "the Windows zip built again differs"
}
echo "PASS: $(basename "$first_deb") and $(basename "$first_zip") built again, byte for byte the same"
