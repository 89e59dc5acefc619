#!/usr/bin/env bash
# Installs what is needed, checks the format of the code, builds Keyloom and runs every test: the
# unit tests in the debug build (warnings are errors), again under AddressSanitizer and
# UndefinedBehaviorSanitizer and under valgrind's memcheck, a short run of each fuzz target, a
# release build with the benchmarks, so they keep compiling, and its Debian package checked, and
# the Windows builds (MinGW-w64), each with its tests and an end-to-end run under wine (the
# 32-bit one under the 32-bit wine, emulated and without the two test programs that qemu cannot
# run where the kernel runs no 32-bit programs), both inspected, the zip of both and the
# installer of each.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every stage in turn; the first that fails ends the run.
every_stage() {
    set -e
    bash scripts/install-packages.sh
    bash tests/scripts/packages_installed_once.sh

    # Every C and C++ file as clang-format writes it (scripts/format.sh formats them).
    bash scripts/format.sh --check

    # Each workflow preset configures, builds and, where it has tests of its own, tests.
    cmake --workflow --preset debug
    cmake --workflow --preset asan
    # The unit tests once more, under valgrind's memcheck: what the sanitizers cannot see.
    bash scripts/memcheck.sh build/debug
    # The libFuzzer targets of fuzz/, about ten seconds each.
    bash scripts/fuzz.sh 10

    cmake --workflow --preset release
    # The package is made of the whole release build, so it is checked here, once that build is done,
    # rather than as one of its tests.
    bash tests/packaging/debian_package.sh build/release

    # Windows, cross-compiled: the 64-bit build with its tests under wine, and the 32-bit build.
    export WINEPREFIX="$PWD/build/windows-x64/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # The build lists each test program under wine with GoogleTest's five seconds to answer; making
    # the prefix or starting a wineserver for each program takes longer than that on a busy machine,
    # so the prefix is made first and one wineserver kept for the whole build and test run.
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    trap '/usr/lib/wine/wineserver -k || true' EXIT
    /usr/lib/wine/wine64 wineboot --init
    cmake --workflow --preset windows-x64
    cmake --workflow --preset windows-x86
    # The 32-bit program and its tests under the 32-bit wine, in a prefix of their own.
    bash scripts/windows-x86-tests.sh build/windows-x86
    # What each program links and carries.
    bash scripts/inspect-windows-program.sh build/windows-x86/app/keyloom.exe i686
    bash scripts/inspect-windows-program.sh build/windows-x64/app/keyloom.exe x86_64
    bash scripts/inspect-windows-program.sh build/windows-x86/app/keyloom.com i686
    bash scripts/inspect-windows-program.sh build/windows-x64/app/keyloom.com x86_64
    # Both programs in one zip for Windows, and a Windows Installer package of each, made by the
    # same build and installed, run and removed under wine.
    bash tests/packaging/windows_zip.sh build/windows-x86/app/keyloom.exe \
        build/windows-x64/app/keyloom.exe build/windows-package
    bash tests/packaging/windows_installer.sh build/windows-package
    # The package and the zip made again in another folder, and compared.
    bash tests/packaging/reproducible.sh build/release/package-test/cpack/keyloom_*.deb \
        build/windows-package/keyloom-*-windows.zip build/reproduced
}

# The run's output is kept, so that its last line can count the tests of every stage: the cases
# of each ctest run, the programs memcheck read, the fuzz targets, and each check that a script
# of its own makes and passes (its line "PASS").
mkdir -p build
log=build/test-run.log
set +e
every_stage 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
awk -v status="$status" '
    /^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+$/ {
        passed += $NF - $4; failed += $4; next
    }
    /^PASS: [0-9]+ test programs clean under memcheck$/ { passed += $2; next }
    /^fuzz: [0-9]+ targets, no crash$/ { passed += $2; next }
    /^PASS($|:)/ { passed++ }
    END {
        # A stage that stopped the run without a count of its own counts as one that failed.
        if (status != 0 && failed == 0) failed = 1
        printf "tests: %d passed, %d failed\n", passed, failed
    }' "$log"
exit "$status"
