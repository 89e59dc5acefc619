#!/usr/bin/env bash
# Formats every C and C++ file of the project with clang-format and the project's .clang-format;
# with --check, changes nothing and fails on a file that differs from it.
#
#   format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
if [ "${1:-}" = --check ]; then
    mode=(--dry-run -Werror)
fi
git ls-files -z --cached --others --exclude-standard '*.c' '*.cc' '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"
