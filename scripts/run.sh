#!/usr/bin/env bash
# Installs what is needed, builds Keyloom and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh
cmake --preset release
cmake --build --preset release --target keyloom
exec build/release/app/keyloom
