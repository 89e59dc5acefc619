#!/usr/bin/env bash
# Runs every benchmark of the program as a whole, after a release build, and says what machine
# the figures are from; they mean little without it. Needs root, for the mounts.
#
#   run_all.sh
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
echo "date:    $(date)"
echo "machine: $(nproc) processors, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)," \
    "kernel $(uname -r)"
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg)"

for benchmark in report_mounts served_drives startup system_info_open; do
    echo
    echo "== $benchmark"
    bash "$here/$benchmark.sh"
done
