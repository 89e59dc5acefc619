#!/usr/bin/env bash
# The two Windows Installer packages that packaging/windows makes: their tables (name, version,
# publisher, architecture, per user, the program each carries), then each installed quietly
# under wine64 in a prefix of its own, its program started from the Start menu shortcut's
# target, the x64 one replaced by its next release, the x86 one installed over the x64 one and
# replacing it, each removed quietly, and nothing of it left in the prefix's files or registry.
#   windows_installer.sh PACKAGE_BUILD_FOLDER
# The x86 package's program runs where the kernel runs 32-bit programs itself, and under qemu
# where that is registered for them.
set -euo pipefail

source_dir=$(realpath "$(dirname "$0")/../..")
here=$source_dir/tests/packaging
work=$(realpath "$1")
wine=/usr/lib/wine/wine64
msiexec='C:\windows\system32\msiexec.exe'
wineserver=/usr/lib/wine/wineserver64

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

version_text=$(bash "$source_dir/scripts/keyloom-version.sh")
version_numbers=$(bash "$source_dir/scripts/keyloom-version.sh" --numbers)
name=$(sed -n 's/.*kProductName = "\(.*\)";$/\1/p' "$source_dir/app/product.h")
publisher=$(sed -n 's/.*VALUE "CompanyName", "\(.*\)"$/\1/p' "$source_dir/res/keyloom.rc")
# The upgrade codes as the build has them, in braces as the packages hold them.
upgrade_code() {
    sed -n "s/^set(keyloom_$1_upgrade_code \(.*\))$/{\1}/p" \
        "$source_dir/packaging/windows/CMakeLists.txt"
}
x86_upgrade_code=$(upgrade_code x86)
x64_upgrade_code=$(upgrade_code x64)
[ -n "$version_numbers" ] && [ -n "$name" ] && [ -n "$publisher" ] &&
    [ -n "$x86_upgrade_code" ] && [ -n "$x64_upgrade_code" ] ||
    fail "no version, name, publisher or upgrade codes found in the sources"

# A table's rows, its three header lines left out.
table() {
    msiinfo export "$1" "$2" | tail -n +4 | tr -d '\r'
}
property() {
    table "$1" Property | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}
summary() {
    msiinfo suminfo "$1" | sed -n "s/^$2: //p"
}

# architecture, the summary's platform, the component attribute of a 64-bit component, the
# program's file format, its objdump.
check_tables() {
    local architecture=$1 platform=$2 win64=$3 format=$4 objdump=$5
    local package=$work/keyloom-$version_text-$architecture.msi
    [ -f "$package" ] || fail "no $package"
    [ "$(summary "$package" Template)" = "$platform;1033" ] ||
        fail "$architecture: the platform is $(summary "$package" Template)"
    [ "$(property "$package" ProductName)" = "$name" ] || fail "$architecture: the name"
    [ "$(property "$package" ProductVersion)" = "$version_numbers" ] ||
        fail "$architecture: the version is $(property "$package" ProductVersion)"
    [ "$(property "$package" Manufacturer)" = "$publisher" ] || fail "$architecture: the publisher"
    # Per user: no ALLUSERS, and the word count (msiinfo's "Source") says no elevation is needed.
    [ -z "$(property "$package" ALLUSERS)" ] || fail "$architecture: ALLUSERS is set"
    local word_count
    word_count=$(summary "$package" Source | cut -d ' ' -f 1)
    (( word_count & 8 )) || fail "$architecture: the package asks for elevation ($word_count)"
    table "$package" Directory | grep -q -P '^INSTALLFOLDER\tUserProgramsFolder\tKeyloom$' ||
        fail "$architecture: the install folder is not LocalAppData\\Programs\\Keyloom"
    table "$package" Directory | grep -q -P '^UserProgramsFolder\tLocalAppDataFolder\tPrograms$' ||
        fail "$architecture: the install folder is not LocalAppData\\Programs\\Keyloom"
    # It replaces any version of either architecture: both upgrade codes, no version bound.
    local codes
    codes=$(table "$package" Upgrade | awk -F '\t' '$2 == "0.0.0" && $3 == "" { print $1 }' | sort)
    [ "$codes" = "$(printf '%s\n' "$x64_upgrade_code" "$x86_upgrade_code" | sort)" ] ||
        fail "$architecture: it replaces the installed Keyloom of: $codes"
    local own_upgrade_code=${architecture}_upgrade_code
    [ "$(property "$package" UpgradeCode)" = "${!own_upgrade_code}" ] ||
        fail "$architecture: the upgrade code is $(property "$package" UpgradeCode)"
    # Every component 64-bit in the x64 package, none in the x86 one.
    table "$package" Component | awk -F '\t' -v win64="$win64" '
        { bit = int($4 / 256) % 2; if (bit != win64) { print $1 " has attributes " $4; bad = 1 } }
        END { exit bad }' || fail "$architecture: a component of the wrong bitness"
    local extracted=$work/extracted-$architecture
    rm -rf "$extracted"
    mkdir -p "$extracted"
    msiextract -C "$extracted" "$package" >/dev/null
    local program
    program=$(find "$extracted" -name keyloom.exe)
    [ -n "$program" ] || fail "$architecture: no keyloom.exe in the package"
    "$objdump" -f "$program" | grep -q "file format $format\$" ||
        fail "$architecture: the package's keyloom.exe is not $format"
    echo "PASS: the $architecture package's tables"
}
check_tables x86 Intel 0 pei-i386 i686-w64-mingw32-objdump
check_tables x64 x64 1 pei-x86-64 x86_64-w64-mingw32-objdump

export WINEPREFIX=$work/wine-installer WINEARCH=win64 WINESERVER=$wineserver WINEDEBUG=-all
# No menu entries or desktop files written for the shortcut, no .NET or HTML engine fetched.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
# Making a prefix takes half a minute, and several on a busy machine; a limit in place of a
# hang, here and for each installation.
timeout 900 "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot made no prefix"
"$wineserver" -w
# One server, booted first, for each run of programs: a program started while a server ends or
# starts its services can fail to start.
start_server() {
    "$wineserver" -p </dev/null >/dev/null 2>&1 || true
    timeout 900 "$wine" wineboot >/dev/null 2>&1 || fail "wineboot did not start the prefix"
}

# A 32-bit program runs here when the kernel runs it itself, or under qemu registered for i386
# programs, with the room for it that windows-x86-tests.sh reserves (and says why).
if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    export QEMU_RESERVED_VA=0x7fff0000
fi
x86_runs=no
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    x86_runs=yes
fi

# Every file and folder of the prefix's drive, and every key of its registry: what removal must
# bring back to. Left out are Windows Installer's own folders, which its service makes for every
# package and keeps, and the keys that hold its lists of products and the 32-bit uninstall
# entries, which 64-bit Windows has from the start and this prefix makes for the first package;
# a file or a key left inside any of them is not left out. Values are left out: the prefix
# rewrites those of its devices at every start, and the package's own are checked by name below.
# The server writes the registry out when it ends, so it is ended first.
installer_folders='\./windows/Installer|\./users/[^/]+/AppData/Roaming/Microsoft/Installer'
installer_keys=$(printf '%s|' \
    'Software\\\\Microsoft\\\\Installer\\\\(Features|Products|UpgradeCodes)' \
    'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\UpgradeCodes' \
    'Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\UserData\\\\[^\]+\\\\(Components|Products)' \
    'Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall')
snapshot() {
    "$wineserver" -k
    "$wineserver" -w
    (cd "$WINEPREFIX/drive_c" && find . | sort) | grep -v -x -E "$installer_folders"
    cat "$WINEPREFIX"/*.reg | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' | sort |
        grep -v -x -E "${installer_keys%|}"
}

# Where Settings > Apps finds its entries: the user's, the machine's, and the machine's that a
# 32-bit package writes in 64-bit Windows' registry view for 32-bit programs.
uninstall_keys=(
    'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
    'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall'
)

# The uninstall entry of a product code, or nothing.
uninstall_entry() {
    local root
    for root in "${uninstall_keys[@]}"; do
        if "$wine" reg query "$root\\$1" >"$work/entry.txt" 2>/dev/null; then
            echo "$root\\$1"
            return
        fi
    done
}

# The package of the next release, the fourth number raised, as the project numbers its
# versions: made here from this package's own source, upgrade code and program.
#   next_release PACKAGE ARCHITECTURE OUTPUT
next_release() {
    local next_version=${version_numbers%.*}.$(( ${version_numbers##*.} + 1 ))
    local win64=no
    [ "$2" = x64 ] && win64=yes
    local upgrade_code other_upgrade_code
    upgrade_code=$(property "$1" UpgradeCode)
    other_upgrade_code=$(table "$1" Upgrade | cut -f 1 | grep -v -x -F "$upgrade_code" || true)
    [ -n "$other_upgrade_code" ] || fail "$2: no other architecture's upgrade code"
    (cd "$work/extracted-$2" && wixl --arch "$2" --output "$3" \
        --define ProductName="$name" --define Publisher="$publisher" \
        --define Version="$next_version" --define UpgradeCode="$upgrade_code" \
        --define OtherUpgradeCode="$other_upgrade_code" \
        --define Win64="$win64" --define Program="$(find . -name keyloom.exe)" \
        "$source_dir/packaging/windows/keyloom.wxs") || fail "$2: wixl made no next release"
}

# architecture, whether its program runs here, whether the next release is installed over it,
# the other architecture whose package is installed first, for this one to replace, or none.
install_run_remove() {
    local architecture=$1 runs=$2 upgrade=$3 over=$4
    local package=$work/keyloom-$version_text-$architecture.msi
    local product_code
    product_code=$(property "$package" ProductCode)
    local windows_package
    windows_package=$("$wine" winepath -w "$package" 2>/dev/null | tr -d '\r')
    local after=$work/prefix-after-$architecture.txt

    local over_code=''
    if [ "$over" != none ]; then
        local over_package=$work/keyloom-$version_text-$over.msi
        over_code=$(property "$over_package" ProductCode)
        local windows_over_package
        windows_over_package=$("$wine" winepath -w "$over_package" 2>/dev/null | tr -d '\r')
        timeout 300 "$wine" "$msiexec" /i "$windows_over_package" /qn || fail "$over: msiexec /i failed"
        [ -n "$(uninstall_entry "$over_code")" ] || fail "$over: no uninstall entry"
    fi
    timeout 300 "$wine" "$msiexec" /i "$windows_package" /qn || fail "$architecture: msiexec /i failed"
    if [ -n "$over_code" ]; then
        [ -z "$(uninstall_entry "$over_code")" ] ||
            fail "$architecture: the $over package is left installed beside it"
        echo "PASS: the $architecture package replaced the $over one"
    fi
    local shortcut
    shortcut=$(find "$WINEPREFIX/drive_c/users" -path '*/Start Menu/Programs/*' -name "$name.lnk")
    [ -n "$shortcut" ] || fail "$architecture: no $name.lnk in the Start menu"
    local target
    target=$(python3 "$here/lnk_target.py" "$shortcut")
    local local_app_data
    local_app_data=$("$wine" cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
    [ "${target,,}" = "${local_app_data,,}\\programs\\keyloom\\keyloom.exe" ] ||
        fail "$architecture: the shortcut points at $target"
    # The uninstall entry: the name, the version and the publisher that Settings > Apps shows.
    [ -n "$(uninstall_entry "$product_code")" ] ||
        fail "$architecture: no uninstall entry for $product_code"
    local value wanted
    for value in "DisplayName=$name" "DisplayVersion=$version_numbers" "Publisher=$publisher"; do
        wanted=${value#*=}
        tr -d '\r' <"$work/entry.txt" | grep -q -P "^\\s+${value%%=*}\\s+REG_SZ\\s+\\Q$wanted\\E$" ||
            fail "$architecture: the uninstall entry has no ${value%%=*} $wanted: $(cat "$work/entry.txt")"
    done
    echo "PASS: the $architecture package installed, with its shortcut and uninstall entry"

    if [ "$runs" = yes ]; then
        local out=$work/version-$architecture.txt
        # The 32-bit program by the 32-bit loader, as windows-x86-tests.sh runs it.
        local loader=$wine
        [ "$architecture" = x86 ] && loader=/usr/lib/wine/wine
        timeout 120 "$loader" "$target" --version >"$out" 2>/dev/null ||
            fail "$architecture: the installed program's --version failed"
        grep -q -x "$name $version_text"$'\r' "$out" ||
            fail "$architecture: the installed program printed: $(cat "$out")"
        echo "PASS: the installed $architecture program started from the shortcut's target"
    else
        echo "the $architecture program is not run: 32-bit programs do not run here, even" \
            "under qemu"
    fi

    if [ "$upgrade" = yes ]; then
        local next=$work/keyloom-next-$architecture.msi
        next_release "$package" "$architecture" "$next"
        local first_code=$product_code
        product_code=$(property "$next" ProductCode)
        windows_package=$("$wine" winepath -w "$next" 2>/dev/null | tr -d '\r')
        timeout 300 "$wine" "$msiexec" /i "$windows_package" /qn ||
            fail "$architecture: the next release failed"
        [ -z "$(uninstall_entry "$first_code")" ] ||
            fail "$architecture: the next release left the first installed beside it"
        [ -n "$(uninstall_entry "$product_code")" ] ||
            fail "$architecture: no uninstall entry for the next release"
        [ -e "$shortcut" ] || fail "$architecture: the next release has no shortcut"
        echo "PASS: the $architecture package's next release replaced it"
    fi

    timeout 300 "$wine" "$msiexec" /x "$windows_package" /qn || fail "$architecture: msiexec /x failed"
    [ ! -e "$shortcut" ] || fail "$architecture: the shortcut is left"
    [ ! -e "$("$wine" winepath -u "$target" 2>/dev/null)" ] || fail "$architecture: the program is left"
    [ -z "$(uninstall_entry "$product_code")" ] || fail "$architecture: the uninstall entry is left"
    ! "$wine" reg query "HKCU\\Software\\$name" >/dev/null 2>&1 ||
        fail "$architecture: HKCU\\Software\\$name is left"
    snapshot >"$after"
    diff "$before" "$after" >&2 || fail "$architecture: the prefix differs after removal (above)"
    echo "PASS: the $architecture package removed, nothing left"
}
# The prefix as a boot leaves it: its first boot after the setup adds keys of its own.
before=$work/prefix-before.txt
start_server
snapshot >"$before"
start_server
install_run_remove x64 yes yes none
start_server
install_run_remove x86 "$x86_runs" no x64
