#!/usr/bin/env bash
# Three gateways at once: a verified write of a whole image (all 16 pages) through one gateway,
# then through three at once (ds24b33-cli -p A -p B -p C), each against its own
# onewire-gateway-sim --physical-timing on a pseudo-terminal, at both paces. Goal: the three
# take at most 1.15 times as long as the one (wall time, same run).
# Usage: bench/parallel_write.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/src/cli/ds24b33-cli"
sim="$build/src/sim/onewire-gateway-sim"
for tool in "$cli" "$sim"; do
  [ -x "$tool" ] || { echo "parallel_write: $tool is missing; build first" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/ds24b33-parallel.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

roms=(235A3C110000005B 2330B3240000003A 2331B3240000000D)
ports=()
for i in 0 1 2; do
  "$sim" --physical-timing --rom "${roms[$i]}" > "$work/sim$i.out" 2> "$work/sim$i.err" &
  pids+=($!)
done
for i in 0 1 2; do
  for _ in $(seq 1 100); do [ -s "$work/sim$i.out" ] && break; sleep 0.1; done
  ports+=("$(head -n 1 "$work/sim$i.out")")
done

# Every write finds every page different from the one before: four images of random bytes.
for n in 1 2 3 4; do head -c 512 /dev/urandom > "$work/image$n.bin"; done

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

status=0
echo "| pace | one gateway | three at once | ratio | goal |"
echo "|---|---|---|---|---|"
n=1
for pace in standard fast; do
  one=$(seconds "$cli" -q -p "${ports[0]}" --pace "$pace" write "$work/image$n.bin")
  three=$(seconds "$cli" -q -p "${ports[0]}" -p "${ports[1]}" -p "${ports[2]}" --pace "$pace" \
    write "$work/image$((n + 1)).bin")
  ratio=$(echo "scale=3; $three / $one" | bc)
  met=$(echo "$ratio <= 1.15" | bc)
  [ "$met" -eq 1 ] || status=1
  printf '| %s | %.2f s | %.2f s | %.3f | at most 1.15%s |\n' "$pace" "$one" "$three" "$ratio" \
    "$([ "$met" -eq 1 ] || echo ': missed')"
  n=$((n + 2))
done
exit "$status"
