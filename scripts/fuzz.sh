#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (the fuzz preset: clang 14, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from its seeds in
# tests/fuzz/corpus/<target>/. The seeds are copied into build/fuzz/corpus/<target>/, which the
# fuzzer adds to and later runs go on from; the folder in git is never written. A crash, a
# sanitizer report, a leak, an input that runs longer than the timeout or a memory use past the
# limit is kept in build/fuzz/artifacts/<target>/ and makes the script end non-zero, after the
# other targets have run. Each run's output is in build/fuzz/logs/<target>.log.
#
#   scripts/fuzz.sh [seconds-per-target [target...]]     (default: 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(derivation wide_integer put_points mountinfo posix_texts report text_round_trip)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for target in "${targets[@]}"; do
    program="build/fuzz/fuzz/fuzz_${target}"
    seeds="tests/fuzz/corpus/${target}"
    corpus="build/fuzz/corpus/${target}"
    artifacts="build/fuzz/artifacts/${target}"
    log="build/fuzz/logs/${target}.log"
    if [ ! -x "$program" ] || [ ! -d "$seeds" ]; then
        echo "fuzz: no target ${target}" >&2
        failed+=("$target")
        continue
    fi
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    cp "$seeds"/* "$corpus"/
    status=0
    "$program" "$corpus" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    coverage="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)"
    if [ "$status" -ne 0 ]; then
        failed+=("$target")
        echo "fuzz ${target}: FAILED (exit ${status}) after ${executions:-?} runs, ${coverage:-no coverage}; see ${log}"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*fuzz check failed|.*runtime error)' "$log" | head -n 5 || true
        ls -t "$artifacts" | head -n 3
    else
        echo "fuzz ${target}: ${executions:-?} runs in ${seconds} s, ${coverage:-no coverage}"
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} targets, no crash"
