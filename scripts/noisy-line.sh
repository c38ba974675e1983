#!/usr/bin/env bash
# Measures how ds24b33-cli rides out a noisy line: RUNS verified writes of an image that differs
# from the chip in two pages, each against a fresh onewire-gateway-sim that loses or garbles
# each reply with probability RATE (seeded with the run's number, so every run can be repeated).
# Counts the runs that end with exit 0, the silent corruptions (exit 0 but the chip does not
# hold the image), the retries the tool logged and the faults the simulator made.
# Usage: scripts/noisy-line.sh [BUILD_DIR] [RUNS] [RATE] [RETRIES]
# (defaults: build 50 0.0005 2; RETRIES is the tool's --retries, 0 for the tool without them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-50}"
rate="${3:-0.0005}"
retries_allowed="${4:-2}"
cli="$build/src/cli/ds24b33-cli"
sim="$build/src/sim/onewire-gateway-sim"
for tool in "$cli" "$sim"; do
  [ -x "$tool" ] || { echo "noisy-line: $tool is missing; build first (scripts/build.sh $build)" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/ds24b33-noisy.XXXXXX")"
simpid=""
cleanup() {
  [ -z "$simpid" ] || kill "$simpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The chip holds the DEMO port's image; the file changes one byte in page 2 and one in page 9.
"$cli" -q -p DEMO -r 235A3C110000005B --format raw read "$work/chip.bin"
cp "$work/chip.bin" "$work/image.bin"
printf '\x00' | dd of="$work/image.bin" bs=1 seek=$((0x45)) conv=notrunc status=none
printf '\xA5' | dd of="$work/image.bin" bs=1 seek=$((0x130)) conv=notrunc status=none

ok=0 corrupt=0 retries=0 faults=0
declare -A exits=()
start=$SECONDS
for run in $(seq 1 "$runs"); do
  dir="$work/run$run"
  mkdir -p "$dir"
  "$sim" --devices 1 --image "$work/chip.bin" --save-dir "$dir/saved" --fault-rate "$rate" \
    --seed "$run" --trace "$dir/trace.txt" > "$dir/sim.out" 2> "$dir/sim.err" &
  simpid=$!
  for _ in $(seq 1 100); do [ -s "$dir/sim.out" ] && break; sleep 0.1; done
  port="$(head -n 1 "$dir/sim.out")"

  set +e
  "$cli" -q -p "$port" --retries "$retries_allowed" --log "$dir/log.jsonl" \
    write "$work/image.bin" 2> "$dir/cli.err"
  code=$?
  set -e
  kill -TERM "$simpid"
  wait "$simpid" || true
  simpid=""

  exits[$code]=$(( ${exits[$code]:-0} + 1 ))
  if [ "$code" -eq 0 ]; then
    ok=$((ok + 1))
    cmp -s "$dir/saved/235A3C110000005B.bin" "$work/image.bin" || corrupt=$((corrupt + 1))
  fi
  logged="$(grep -so '"retries": [0-9]*' "$dir/log.jsonl" | grep -o '[0-9]*$' || echo 0)"
  retries=$((retries + logged))
  faults=$((faults + $(grep -c -e 'lost on the line' -e 'flipped on the line' "$dir/trace.txt" || true)))
  printf 'run %2d: exit %d, retries: %s\n' "$run" "$code" "$logged"
done

echo
echo "$runs writes of two changed pages at a fault rate of $rate per reply, --retries" \
  "$retries_allowed, $((SECONDS - start)) s:"
echo "  exit 0: $ok of $runs; silent corruptions: $corrupt"
for code in "${!exits[@]}"; do echo "  exit $code: ${exits[$code]}"; done | sort
echo "  faults made by the simulator: $faults; retries logged by the tool: $retries"
