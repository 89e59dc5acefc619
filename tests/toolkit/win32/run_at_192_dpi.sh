#!/usr/bin/env bash
# Runs a Windows test program as run_under_xvfb.sh does, but in a wine prefix of its own whose
# screen has 192 dots per inch, twice the usual, as a high-resolution display has. The prefix is
# made first when it is not there yet.
#   run_at_192_dpi.sh PREFIX_FOLDER PROGRAM [ARGUMENTS...]
set -u

prefix=$1
shift
here=$(dirname "$0")
"$here/make_prefix_at_192_dpi.sh" "$prefix" || exit $?
export WINEPREFIX=$prefix
trap '/usr/lib/wine/wineserver -k 2>/dev/null' EXIT
KEYLOOM_EXPECTED_DPI=192 "$here/run_under_xvfb.sh" "$@"
