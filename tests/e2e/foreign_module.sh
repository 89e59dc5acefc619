#!/usr/bin/env bash
# The program beside a window toolkit module of another build: it loads the module to open its
# first window, and must refuse one that was not built with it, with a message and status 1,
# before calling into it. The program and each module are copied into a folder laid out as the
# build's: the program's own module there reaches its display check.
#   foreign_module.sh PROGRAM MODULE_PATH OWN_MODULE UNTAGGED_MODULE MISTAGGED_MODULE
# MODULE_PATH is the module's path from the program's folder.
set -euo pipefail

program=$1
module_path=$2
# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"
forget_display

make_scratch
folder=$scratch
mkdir -p "$folder/bin" "$(dirname "$folder/bin/$module_path")"
cp "$program" "$folder/bin/keyloom"

# The module, and what the program must say with it.
while read -r module expected; do
    cp "$module" "$folder/bin/$module_path"
    set +e
    timeout 20 "$folder/bin/keyloom" </dev/null >"$folder/out" 2>"$folder/err"
    status=$?
    set -e
    [ "$status" -eq 1 ] || fail "with $(basename "$module") the program exited with $status"
    grep -q "$expected" "$folder/err" \
        || fail "with $(basename "$module") the program said: $(cat "$folder/err")"
    [ ! -s "$folder/out" ] || fail "the program called $(basename "$module"): $(cat "$folder/out")"
    echo "$(basename "$module"): $(cat "$folder/err")"
done <<CASES
$3 no display to show windows on
$4 was not built with this program
$5 was not built with this program
CASES
echo "PASS"
