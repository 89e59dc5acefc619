#!/usr/bin/env bash
# Runs a Windows test program as run_under_xvfb.sh does, but in a wine prefix of its own whose
# screen has 192 dots per inch, twice the usual, as a high-resolution display has.
#   run_at_192_dpi.sh PREFIX_FOLDER PROGRAM [ARGUMENTS...]
set -u

prefix=$1
shift
if [ ! -x /usr/lib/wine/wine64 ]; then
    echo "wine64 is missing" >&2
    exit 77
fi
export WINEPREFIX=$prefix
trap '/usr/lib/wine/wineserver -k 2>/dev/null' EXIT
if [ ! -f "$prefix/user.reg" ] || ! grep -q '"LogPixels"=dword:000000c0' "$prefix/user.reg"; then
    mkdir -p "$prefix"
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    /usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
        >/dev/null || exit 1
    # The registry reaches its file when the prefix's server has written it out.
    /usr/lib/wine/wineserver -w
fi
KEYLOOM_EXPECTED_DPI=192 "$(dirname "$0")/run_under_xvfb.sh" "$@"
