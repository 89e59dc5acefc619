#!/usr/bin/env bash
# Makes the wine prefix whose screen has 192 dots per inch, unless it is made already.
#   make_prefix_at_192_dpi.sh PREFIX_FOLDER
# A new prefix takes wine minutes to make on a busy machine, so the tests make it in a step of
# its own, with a time limit of its own, before the runs that use it.
set -u

prefix=$1
if [ ! -x /usr/lib/wine/wine64 ]; then
    echo "wine64 is missing" >&2
    exit 77
fi
export WINEPREFIX=$prefix
# Made once its user registry holds the 192 dots per inch.
made() {
    [ -f "$prefix/user.reg" ] && grep -q '"LogPixels"=dword:000000c0' "$prefix/user.reg"
}
made && exit 0
trap '/usr/lib/wine/wineserver -k 2>/dev/null' EXIT
mkdir -p "$prefix"
# Made without a display, so that no window of wine's start-up opens on the user's.
env -u DISPLAY /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
/usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
    >/dev/null || exit 1
# The registry reaches its file when the prefix's server has written it out.
/usr/lib/wine/wineserver -w
made
