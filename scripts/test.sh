#!/usr/bin/env bash
# Installs what is needed, builds Keyloom and runs every test: the unit tests in the debug
# build (warnings are errors) and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a release build with the benchmarks, so they keep compiling.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh

for preset in debug asan; do
    cmake --preset "$preset"
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

cmake --preset release
cmake --build --preset release
