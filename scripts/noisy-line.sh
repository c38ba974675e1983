#!/usr/bin/env bash
# Measures whether ds24b33-cli keeps its promise on a noisy line: exit 0 only when the chip holds
# the file merged onto its old bytes. For each RATE, RUNS verified writes, each of a file of its
# own onto a chip of its own, against a fresh onewire-gateway-sim that loses or garbles each
# reply with probability RATE (seeded with the run's number, so every run can be repeated). The
# chip starts with varied bytes (a quarter of its pages erased); the file is, by turns, a raw
# prefix of random length, one to four Intel HEX records at random addresses, or a whole image.
# Counts the runs that exit 0, the silent corruptions (exit 0 while the chip differs from the
# file merged onto its old bytes), the other exits, and the retries the tool logged.
# Usage: scripts/noisy-line.sh [BUILD_DIR] [RUNS] [RATES] [RETRIES] [PACE]
# (defaults: build 50 "0.0005 0.001 0.005" 2 fast; RETRIES is the tool's --retries)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-50}"
rates="${3:-0.0005 0.001 0.005}"
retries_allowed="${4:-2}"
pace="${5:-fast}"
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

# Writes the bytes of an array (decimal values) to a file.
write_bytes() {
  local -n values=$1
  # shellcheck disable=SC2059 # the escapes are the format
  printf "$(printf '\\x%02x' "${values[@]}")" > "$2"
}

# Makes chip.bin, the file to write and expected.bin (the file merged onto the chip) in $1, from
# the run's seed.
make_run() {
  local dir="$1" a page len start count sum line i
  local -a chip expected
  for ((page = 0; page < 16; page++)); do
    local erased=$((RANDOM % 4 == 0))
    for ((a = page * 32; a < page * 32 + 32; a++)); do
      if [ "$erased" -eq 1 ]; then chip[a]=255; else chip[a]=$((RANDOM % 256)); fi
    done
  done
  expected=("${chip[@]}")
  case $((RANDOM % 3)) in
    0) # a raw prefix
      len=$((1 + RANDOM % 512))
      local -a prefix=()
      for ((a = 0; a < len; a++)); do prefix[a]=$((RANDOM % 256)); expected[a]=${prefix[a]}; done
      write_bytes prefix "$dir/file.bin"
      file="$dir/file.bin"
      ;;
    1) # Intel HEX records at random addresses
      : > "$dir/file.hex"
      for _ in $(seq 1 $((1 + RANDOM % 4))); do
        start=$((RANDOM % 512))
        count=$((1 + RANDOM % 32))
        [ $((start + count)) -le 512 ] || count=$((512 - start))
        sum=$((count + (start >> 8) + (start & 255)))
        line="$(printf ':%02X%04X00' "$count" "$start")"
        local -a record=()
        for ((i = 0; i < count; i++)); do
          record[i]=$((RANDOM % 256))
          expected[start + i]=${record[i]}
          sum=$((sum + record[i]))
        done
        line+="$(printf '%02X' "${record[@]}")"
        printf '%s%02X\r\n' "$line" $(((256 - sum % 256) % 256)) >> "$dir/file.hex"
      done
      printf ':00000001FF\r\n' >> "$dir/file.hex"
      file="$dir/file.hex"
      ;;
    *) # a whole image
      for ((a = 0; a < 512; a++)); do expected[a]=$((RANDOM % 256)); done
      write_bytes expected "$dir/file.bin"
      file="$dir/file.bin"
      ;;
  esac
  write_bytes chip "$dir/chip.bin"
  write_bytes expected "$dir/expected.bin"
}

echo "| rate | exit 0 | silent corruptions | other exits | retries logged | time |"
echo "|---|---|---|---|---|---|"
for rate in $rates; do
  ok=0 corrupt=0 retries=0
  declare -A exits=()
  start_time=$SECONDS
  for run in $(seq 1 "$runs"); do
    dir="$work/$rate/run$run"
    mkdir -p "$dir"
    RANDOM=$run
    make_run "$dir"
    "$sim" --devices 1 --image "$dir/chip.bin" --save-dir "$dir/saved" --fault-rate "$rate" \
      --seed "$run" > "$dir/sim.out" 2> "$dir/sim.err" &
    simpid=$!
    for _ in $(seq 1 100); do [ -s "$dir/sim.out" ] && break; sleep 0.1; done
    port="$(head -n 1 "$dir/sim.out")"

    set +e
    "$cli" -q -p "$port" --pace "$pace" --retries "$retries_allowed" --log "$dir/log.jsonl" \
      write "$file" 2> "$dir/cli.err"
    code=$?
    set -e
    kill -TERM "$simpid"
    wait "$simpid" || true
    simpid=""

    if [ "$code" -eq 0 ]; then
      ok=$((ok + 1))
      saved="$(ls "$dir/saved/"*.bin)"
      if ! cmp -s "$saved" "$dir/expected.bin"; then
        corrupt=$((corrupt + 1))
        echo "run $run at $rate: exit 0 but the chip differs ($dir)" >&2
        trap - EXIT # keep the evidence
      fi
    else
      exits[$code]=$(( ${exits[$code]:-0} + 1 ))
    fi
    logged="$(grep -so '"retries": *[0-9]*' "$dir/log.jsonl" | grep -o '[0-9]*$' || echo 0)"
    retries=$((retries + logged))
  done
  others=""
  for code in $(printf '%s\n' "${!exits[@]}" | sort); do
    others+="${others:+, }${exits[$code]} × exit $code"
  done
  echo "| $rate | $ok of $runs | $corrupt | ${others:-none} | $retries | $((SECONDS - start_time)) s |"
  unset exits
done
