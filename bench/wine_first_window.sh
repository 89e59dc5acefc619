#!/usr/bin/env bash
# One start of a Windows program under wine64, as a whole process that ends when the program's
# first window is viewable: the program is stopped then. What startup_wine.sh times.
#
#   wine_first_window.sh PROGRAM WAIT_FOR_WINDOW
set -u

/usr/lib/wine/wine64 "$1" >/dev/null 2>&1 &
program=$!
"$2" "$program" "" 20 >/dev/null
seen=$?
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit "$seen"
