#!/usr/bin/env bash
# Runs every GoogleTest program of a build once, whole, under valgrind's memcheck, each in the
# folder and with the environment that ctest gives its tests; fails on any error memcheck
# reports, definite leaks included. The scripts that ctest also runs (end-to-end runs, the X11
# wrapper) are left out: they start other programs.
#   memcheck.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
logs=$build/memcheck
rm -rf "$logs"
mkdir -p "$logs"

# The lifetime test's random sequences walk the same code again and again; a tenth of them
# reaches all of it under memcheck in a tenth of the time.
export KEYLOOM_LIFETIME_SEQUENCES=500

programs=$(cd "$build" && ctest --show-only=json-v1 | /usr/bin/python3 -c '
import json, sys
seen = set()
for test in json.load(sys.stdin)["tests"]:
    command = test.get("command") or []
    if not command or command[0] in seen or not command[0].startswith(sys.argv[1]):
        continue
    seen.add(command[0])
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    print("\t".join([command[0], properties.get("WORKING_DIRECTORY", "."),
                     " ".join(properties.get("ENVIRONMENT", []))]))
' "$build/")
[ -n "$programs" ] || { echo "FAIL: no test programs in $build" >&2; exit 1; }

failed=()
while IFS=$'\t' read -r program folder environment; do
    name=$(basename "$program")
    log=$logs/$name.log
    start=$SECONDS
    # shellcheck disable=SC2086
    if (cd "$folder" && env $environment valgrind --quiet --error-exitcode=99 \
        --leak-check=full --errors-for-leak-kinds=definite --num-callers=30 \
        "$program" --gtest_brief=1) >"$log" 2>&1; then
        echo "memcheck: $name clean ($(( SECONDS - start )) s)"
    else
        echo "memcheck: $name FAILED, see $log" >&2
        grep -m 20 -E '^==[0-9]+== |FAILED' "$log" >&2 || true
        failed+=("$name")
    fi
done <<<"$programs"

if [ "${#failed[@]}" -gt 0 ]; then
    echo "FAIL: memcheck found errors in ${failed[*]}" >&2
    exit 1
fi
echo "PASS: $(wc -l <<<"$programs") test programs clean under memcheck"
