#!/usr/bin/env bash
# Runs the 32-bit Windows build here, as root: its keyloom.exe --report, checked for the report's
# form and for the answers only a 32-bit program gets, then every test program of the build and
# the end-to-end runs of the 32-bit program, under Debian's 32-bit wine (wine32:i386, which
# scripts/install-packages.sh installs). Prints the time of each step; ctest prints each test
# program's.
#
#   windows-x86-tests.sh [BUILD_FOLDER]      (default build/windows-x86, built with its preset)
#
# Where the kernel refuses 32-bit x86 programs, qemu's user-mode emulator runs them: the
# binfmt_misc entry for i386 programs is made here, and every 32-bit process then takes a second
# or two to start. The prefix is a 64-bit one, made by the 64-bit wine, with the 32-bit
# program run by the 32-bit loader as 64-bit Windows runs one (WoW64): the prefix's own
# processes (services, explorer, plugplay, winedevice) are 64-bit and never emulated, so only
# the programs under test and the prefix's one-time 32-bit setup are. A prefix of 32 bits alone
# runs those processes emulated too, which costs minutes at every start of its wineserver; both
# kinds give the 32-bit program the same answers.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/windows-x86}
program=$build/app/keyloom.exe
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver64
[ -f "$program" ] || { echo "no $program: build the windows-x86 preset first" >&2; exit 1; }
[ -x "$wine32" ] || { echo "no 32-bit wine: run scripts/install-packages.sh" >&2; exit 1; }

step_started=$SECONDS
step() {
    echo "== $1 ($(( SECONDS - step_started )) s since the last step)"
    step_started=$SECONDS
}

# The kernel runs a 32-bit program itself where it can; otherwise qemu is registered for them:
# the magic and mask take every little-endian 32-bit ELF file for the i386 whose type is an
# executable or a shared object (type 2 or 3: byte 16 masked with 0xfe).
emulated=no
if ! "$wine32" --version >/dev/null 2>&1 \
    || [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    emulated=yes
    if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    fi
    if [ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
        magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        # F: the kernel opens the emulator now, so it is found inside any root or namespace.
        echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386-static:F" \
            >/proc/sys/fs/binfmt_misc/register
    fi
    # Without room reserved for the program, wine cannot map its shared user data at its fixed
    # address, 0x7ffe0000. The room ends just above it, at 2 GiB, all that a program that is not
    # large-address-aware (none of ours is) has on Windows too: every address reserved beyond
    # that costs the start of each 32-bit process time in qemu (docs/testing.md has the
    # figures).
    export QEMU_RESERVED_VA=0x7fff0000
    if ! "$wine32" --version >/dev/null; then
        echo "32-bit programs do not run, even under qemu" >&2
        exit 1
    fi
fi
echo "32-bit programs run $( [ "$emulated" = yes ] && echo "under qemu" || echo "natively")"

export WINEPREFIX=$PWD/$build/wine WINEARCH=win64 WINESERVER=$wineserver WINEDEBUG=-all
# No menu entries written, no .NET or HTML engine fetched.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="

# The prefix once: the server ends when the setup's last process, the 32-bit one, has ended.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$wine64" wineboot --init >/dev/null 2>&1
    "$wineserver" -w
    step "prefix made"
fi
# One server for a run of programs, booted first, so that no test program waits for its
# services. A server that already runs for the prefix refuses to start a second one, and is used.
start_server() {
    "$wineserver" -p </dev/null >/dev/null 2>&1 || true
    "$wine64" wineboot >/dev/null 2>&1
}
# A program's desktop process outlives it by a second or so, on the display it was started
# with, and the next program that starts meanwhile shares it: on a display that is gone, or
# none, it can make no window, and on another screen it centres its windows on that screen. So
# the programs that own a display of their own start on a server of their own.
restart_server() {
    "$wineserver" -k
    "$wineserver" -w
    start_server
}
trap '"$wineserver" -k 2>/dev/null || true' EXIT
start_server
step "wineserver started and booted"

# The report: its form, and what a 32-bit program is told.
report=$build/report.txt
"$wine32" "$program" --report >"$report" 2>"$build/report.err"
step "keyloom.exe --report"
# A 32-bit program is told of 32 processors at most.
processors=$(getconf _NPROCESSORS_ONLN)
[ "$processors" -le 32 ] || processors=32
# A report without memory figures is right only where the system's answer contradicts itself:
# the call's raw answer, asked only then, since each 32-bit process may take a minute here.
memory_answer=()
if grep -q '^Total RAM *= 0 Kb' "$report"; then
    "$wine32" "$build/tests/platform/win32/memory_status_probe.exe" >"$build/memory-status.txt"
    step "memory_status_probe.exe"
    memory_answer=("$build/memory-status.txt")
fi
bash scripts/check-windows-x86-report.sh "$report" "$processors" "${memory_answer[@]}"

# Every test program of the build, each one test (the build lists none of their tests), the
# runs at 192 dpi and the end-to-end runs. Under qemu (7.2, with wine 8.0) a program stops, at
# random, once a thread of its own has ended: waiting without end, with qemu's segmentation
# fault, or after wine's "Got unexpected trap -1" and "Exception frame is not in stack limits".
# The smallest program found that stops so starts a thread and, once it has ended, raises a
# Windows exception; docs/testing.md has it. So there the Win32 platform's tests run without
# those that start the thread of a remote drive's query, and the console's are left out (they
# fail there too, their cause not found); both are named. All of them pass on a kernel that runs
# 32-bit programs itself, and the report above still shows the Win32 platform's real answers.
left_out='^$'
if [ "$emulated" = yes ]; then
    left_out='^(win32_platform_tests|win32_console_tests)$'
    threaded='Win32Platform.*:RemoteVolumes.*:Win32Faults.*'
    threaded+=':Win32Fields.DiskSpaceAndVolumeComeEachFromTheirOwnField'
    echo "under qemu, left out: win32_console_tests, and of win32_platform_tests those that" \
        "start a thread (${threaded//:/ }), which qemu-i386 with wine stops at random" \
        "(see docs/testing.md)"
    # GoogleTest raises a Windows exception (OutputDebugStringA) for the message of every test
    # that is skipped or fails, after printing it, and under qemu that stops the program too. So
    # a failure still fails the run, with its message, but a skip would too: the tests that skip
    # on this build at 96 dpi (the cross build finds no ImageMagick, and only the runs at 192 dpi
    # ask for a screen of other dots per inch) are left out there, which leaves out nothing that
    # runs.
    export GTEST_FILTER='-ImageMagick.*:ScreenDpi.*'
fi
# The report has started a desktop without a display.
restart_server
ctest --test-dir "$build" --output-on-failure -E "^keyloom_|_at_192_dpi$|$left_out"
if [ "$emulated" = yes ]; then
    GTEST_FILTER="$GTEST_FILTER:$threaded" \
        ctest --test-dir "$build" --output-on-failure -R '^win32_platform_tests$'
fi
step "the 32-bit test programs"
# At 192 dpi no test skips, and the check of the dots per inch runs.
env -u GTEST_FILTER ctest --test-dir "$build" --output-on-failure -R "_at_192_dpi$"
step "the 32-bit runs at 192 dpi"
restart_server
ctest --test-dir "$build" --output-on-failure -R '^keyloom_'
step "the 32-bit end-to-end runs"
