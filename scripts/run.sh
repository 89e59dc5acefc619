#!/usr/bin/env bash
# Installs what is needed, builds Keyloom and runs it. Until the windows exist, running it
# means running its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh
cmake --preset release
cmake --build --preset release
ctest --preset release
