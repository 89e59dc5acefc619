#!/usr/bin/env bash
# Times `keyloom --report` against `df -a` on a machine of many network drives: one share, served
# by a FUSE server of the tests' own (tests/e2e/stalling_share.py, which answers as long as it is
# not told to stall), mounted SERVED_DRIVES times (default 1,000), each mount a network drive of
# its own, under the default limit of 1,024 open files. Both programs ask every drive; the report
# must answer them all, within its deadline of about a second plus what df takes. Needs root: the
# mounts live in a mount namespace of the script's own.
#
#   served_drives.sh [KEYLOOM]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
top=$(dirname "$here")
keyloom=$(realpath "${1:-$top/build/release/app/keyloom}")
drives=${SERVED_DRIVES:-1000}
results=$top/build/bench
share_server=$top/tests/e2e/stalling_share.py

fail() {
    echo "served_drives: $*" >&2
    exit 1
}

for tool in hyperfine jq unshare mount umount df mkfs.ext4; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$keyloom" ] || fail "no program at $keyloom"

# shellcheck source=bench/private_mounts.sh
source "$here/private_mounts.sh"
enter_private_namespace "$0" "$keyloom"
drop_remote_mounts
mkdir -p "$results"

scratch=$(mktemp -d /tmp/keyloom-served.XXXXXX)
server=
cleanup() {
    [ -n "$server" ] && kill -9 "$server" 2>/dev/null
    umount -R -l "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mount -t tmpfs -o size=64m keyloom-bench "$scratch"
mkdir "$scratch/share"
truncate -s 1M "$scratch/volume.img"
/usr/bin/python3 "$share_server" "$scratch/share" "$scratch/volume.img" "$scratch/never" \
    2>"$results/served_drives_server.log" &
server=$!
for _ in $(seq 100); do
    grep -q " ${scratch}/share .* - fuse.sshfs " /proc/self/mountinfo && break
    sleep 0.1
done
grep -q " ${scratch}/share .* - fuse.sshfs " /proc/self/mountinfo || fail "the share did not mount"
for i in $(seq "$drives"); do
    mkdir "$scratch/drive$i"
    mount --bind "$scratch/share" "$scratch/drive$i"
done

ulimit -n 1024
echo "keyloom: $keyloom"
echo "load:    $(cut -d' ' -f1-3 /proc/loadavg)"
echo "served drives: $(grep -c ' - fuse.sshfs ' /proc/self/mountinfo), open files at most $(ulimit -n)"

"$keyloom" --report >"$results/served_drives_report.txt"
answered=$(grep -c '^Total disk space  = 4.096.000 Bytes$' "$results/served_drives_report.txt" || true)
unanswered=$(grep -c '^Total disk space  = No disk loaded$' "$results/served_drives_report.txt" || true)
echo "the report: $answered served drives answered, $unanswered without a medium"

json=$results/served_drives.json
hyperfine -N --warmup 2 --runs 10 --style none --export-json "$json" \
    -n keyloom "$keyloom --report" -n df "df -a" >"$results/served_drives.log" 2>&1
k=$(jq -r '.results[] | select(.command == "keyloom") | .median * 1000' "$json")
d=$(jq -r '.results[] | select(.command == "df") | .median * 1000' "$json")
awk -v k="$k" -v d="$d" 'BEGIN {
    printf "keyloom --report %.1f ms, df -a %.1f ms: ratio %.2f, %.1f ms more\n", k, d, k / d, k - d
}'
