#!/usr/bin/env bash
# The Debian package of a release build: made with CPack, unpacked and checked file by file,
# its desktop entry and metainfo validated, its binaries' hardening checked, lintian run on it,
# its Depends line read. As root in CI (CI=true), it is also installed with apt-get, run and
# removed again.
#   debian_package.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$build/package-test
app_id=org.keyloom.Keyloom
# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"
forget_display

# Everything the installation holds comes from the build, so it is brought up to date first.
cmake --build "$build"
rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack"

debs=("$work"/cpack/keyloom_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one keyloom_*.deb, found: ${debs[*]}"
fi
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$(bash "$here/../../scripts/keyloom-version.sh")" ] ||
    fail "the package's version $version is not the one cmake/keyloom_identity.cmake sets"

root=$work/root
dpkg-deb -x "$deb" "$root"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
expected=$(
    sort <<LIST
usr/bin/keyloom
usr/lib/$multiarch/keyloom/keyloom-qt.so
usr/lib/$multiarch/keyloom/keyloom-volume-probe
usr/share/applications/$app_id.desktop
usr/share/doc/keyloom/changelog.gz
usr/share/doc/keyloom/copyright
usr/share/icons/hicolor/16x16/apps/$app_id.png
usr/share/icons/hicolor/32x32/apps/$app_id.png
usr/share/icons/hicolor/48x48/apps/$app_id.png
usr/share/icons/hicolor/64x64/apps/$app_id.png
usr/share/icons/hicolor/128x128/apps/$app_id.png
usr/share/icons/hicolor/256x256/apps/$app_id.png
usr/share/lintian/overrides/keyloom
usr/share/man/man1/keyloom.1.gz
usr/share/metainfo/$app_id.metainfo.xml
LIST
)
found=$(cd "$root" && find . ! -type d | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || fail "the package holds:"$'\n'"$found"$'\n'"expected:"$'\n'"$expected"

program=$root/usr/bin/keyloom
[ -x "$program" ] || fail "usr/bin/keyloom is not executable"
for binary in usr/bin/keyloom "usr/lib/$multiarch/keyloom/keyloom-qt.so" \
    "usr/lib/$multiarch/keyloom/keyloom-volume-probe"; do
    if readelf -S --wide "$root/$binary" | grep -q '\.symtab'; then
        fail "$binary is not stripped"
    fi
done
# Built as Debian builds its packages (stack protector, checked functions, read-only relocations
# bound at start). Not the control-flow protection mark: Debian 12's C library start files
# (crti.o, crtn.o, Scrt1.o) carry none, so the linker leaves it out of every program linked there,
# Debian's own included. The probe's calls of the checked functions all take buffers whose size
# only the running program knows, so none of them can be checked, and hardening-check, which
# looks for a checked call, cannot tell that it was built with them.
hardening-check --nocfprotection "$program" "$root/usr/lib/$multiarch/keyloom/keyloom-qt.so" ||
    fail "hardening-check found the program or its toolkit module unhardened"
hardening-check --nocfprotection --nofortify "$root/usr/lib/$multiarch/keyloom/keyloom-volume-probe" ||
    fail "hardening-check found the volume probe unhardened"
printed=$("$program" --version | head -n 1)
[ "$printed" = "Keyloom $version" ] || fail "the packaged program printed '$printed' for $version"

# --help and --version win over whatever else the line holds: the line, and what it prints first.
while IFS='|' read -r line first; do
    # shellcheck disable=SC2086
    "$program" $line >"$work/printed" </dev/null || fail "'keyloom $line' exited with $?"
    [[ $(head -n 1 "$work/printed") == "$first"* ]] ||
        fail "'keyloom $line' printed: $(head -n 1 "$work/printed")"
done <<CASES
--help x|Usage: keyloom
x --help|Usage: keyloom
--report --help|Usage: keyloom
--password --version|Keyloom $version
--version --help|Keyloom $version
CASES

for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}-pixel icon is: $(file -b "$icon")"
    # Compressed: the drawings are blown up, so repeated pixels and rows take little room; stored
    # as they are, the 256-pixel icon would be 262,488 bytes.
    bytes=$(stat -c %s "$icon")
    [ "$bytes" -le $((size * size * 4 / 8 + 1024)) ] ||
        fail "the ${size}-pixel icon takes $bytes bytes, as if stored uncompressed"
done
# The metainfo names the icon as the theme knows it, which software centres look up in every
# size the package has.
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
grep -q "<icon type=\"stock\">$app_id</icon>" "$metainfo" || fail "the metainfo names no icon $app_id"

# The manual's sections, and what its exit statuses and environment must name.
manual=$(zcat "$root/usr/share/man/man1/keyloom.1.gz")
grep -q "^\.TH KEYLOOM 1 .* \"Keyloom $version\"" <<<"$manual" ||
    fail "the manual's title line does not name Keyloom $version: $(head -n 1 <<<"$manual")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" ENVIRONMENT FILES "REPORTING BUGS"; do
    grep -q -x "\.SH $section" <<<"$manual" || fail "the manual has no $section section"
done
section_of() {
    sed -n "/^\.SH $1\$/,/^\.SH /p" <<<"$manual"
}
for words in "toolkit module" "no display" "unknown option" "more than one option"; do
    section_of "EXIT STATUS" | tr '\n' ' ' | grep -q -i -F "$words" ||
        fail "the manual's EXIT STATUS does not say '$words'"
done
for variable in TMPDIR DISPLAY WAYLAND_DISPLAY; do
    section_of ENVIRONMENT | grep -q "$variable" || fail "the manual's ENVIRONMENT does not name $variable"
done
for file in /etc/os-release /proc/self/mountinfo /proc/meminfo /sys/devices/system/cpu/online; do
    section_of FILES | grep -q -F "$file" || fail "the manual's FILES does not name $file"
done
section_of "REPORTING BUGS" | grep -q '@' || fail "the manual does not say where to report bugs"
for option in --report --password --help --version; do
    grep -q -F -- "${option//-/\\-}" <<<"$manual" || fail "the manual does not describe $option"
done

# The desktop entry ties the program's windows to itself by their WM_CLASS, read from the real
# windows of the packaged program on a display of its own.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
(
    artefacts=$work/session
    mkdir -p "$artefacts"
    # shellcheck source=../e2e/session.sh
    source "$here/../e2e/session.sh"
    "$program" </dev/null >"$artefacts/program.log" 2>&1 &
    keyloom=$!
    pids+=("$keyloom")
    # WM_CLASS(STRING) = "instance", "class": docks match the entry to the class. Read from the
    # splash as soon as it shows, since it goes when the main window comes.
    check_class() {
        local class
        class=$(xprop -id "$1" WM_CLASS) || fail "the $2 window has no WM_CLASS"
        echo "the $2 window: $class"
        [[ $class == *", \"$wm_class\"" ]] ||
            fail "StartupWMClass=$wm_class does not match the $2 window's $class"
    }
    splash=$(wait_for_window "*" 20) || fail "the packaged program showed no window"
    check_class "$splash" splash
    main=$(wait_for_window Keyloom 20) || fail "the packaged program showed no main window"
    check_class "$main" main
)

for compressed in usr/share/doc/keyloom/changelog.gz usr/share/man/man1/keyloom.1.gz; do
    gzip -t "$root/$compressed" || fail "$compressed is not gzip"
done
first=$(zcat "$root/usr/share/doc/keyloom/changelog.gz" | head -n 1)
[[ $first == "keyloom ($version) "* ]] || fail "the changelog begins: $first"
grep -q '^Copyright: ' "$root/usr/share/doc/keyloom/copyright" || fail "the copyright file has no Copyright field"

# The validators print nothing for a file they find no fault with.
report=$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1) ||
    fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli found the metainfo wanting"
# The tree as a whole: the metainfo's launchable names a desktop entry that is there.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli found the installed tree wanting"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo has no release $version"

lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" ||
    { cat "$work/lintian"; fail "lintian reported errors or warnings"; }
cat "$work/lintian"
! grep -q ' hardening-' "$work/lintian" || fail "lintian found a binary built without hardening"
# Nothing runs when the package is installed or removed: its private module needs no ldconfig.
dpkg-deb -e "$deb" "$work/control"
scripts=$(cd "$work/control" && ls | grep -v -x -E 'control|md5sums' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

depends=$(dpkg-deb -I "$deb" | sed -n 's/^ Depends: //p')
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libblkid1 libudev1; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends does not name $package"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
[ "$recommends" = fonts-liberation ] || fail "Recommends is '$recommends', not fonts-liberation"

if [ "$(id -u)" -ne 0 ] || [ "${CI:-}" != true ]; then
    echo "SKIP: installing the package, which is done only as root in CI"
    echo "PASS"
    exit 0
fi
if dpkg-query -W -f='${db:Status-Status}' keyloom 2>/dev/null | grep -q '^installed$'; then
    fail "keyloom is installed already; this test installs and removes its own"
fi
export DEBIAN_FRONTEND=noninteractive
trap 'apt-get remove -y keyloom </dev/null >/dev/null 2>&1 || true' EXIT
apt-get install -y "$deb" </dev/null
printed=$(/usr/bin/keyloom --version | head -n 1)
[ "$printed" = "Keyloom $version" ] || fail "the installed program printed '$printed'"
[ -f /usr/share/applications/$app_id.desktop ] || fail "no desktop entry installed"
# Started as a launcher starts it, from the entry's Exec line found on the PATH: still running
# after four seconds (its windows open on Qt's offscreen screen) is a program that started.
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")
command -v "${exec_line%% *}" >/dev/null || fail "the desktop entry runs '$exec_line', which is not on the PATH"
set +e
QT_QPA_PLATFORM=offscreen timeout 4 $exec_line </dev/null >/dev/null 2>&1
started=$?
set -e
[ "$started" -eq 124 ] || fail "started from its desktop entry, the program ended with $started"
apt-get remove -y keyloom </dev/null
trap - EXIT
[ ! -e /usr/bin/keyloom ] || fail "/usr/bin/keyloom is still there after the removal"
if dpkg-query -W -f='${db:Status-Status}' keyloom 2>/dev/null | grep -q '^installed$'; then
    fail "keyloom is still installed"
fi
echo "PASS"
