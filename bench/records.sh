#!/usr/bin/env bash
# The production records' cost, measured on the tools themselves against onewire-gateway-sim
# --physical-timing on pseudo-terminals.
# 1. One chip written again and again at the fast pace (every page different each time), with a
#    serial number from the run alone, then with --db on SQLite and on PostgreSQL: the database's
#    cost per chip. Goal: at most 2 % of the write.
# 2. Eight stations at once, each on its own simulator, each programming the same number of parts
#    touched to its probe one after another: without a database, then all eight on one PostgreSQL.
#    Goal: no serial twice, no record missing, and at least 0.9 times the parts per second.
# PostgreSQL is a throw-away server in a temporary folder (initdb and pg_ctl from Debian's
# postgresql package; run as the user "postgres" when started as root).
# Usage: bench/records.sh [BUILD_DIR]   (CHIPS=N parts per station, default 12)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cli="$build/src/cli/ds24b33-cli"
sim="$build/src/sim/onewire-gateway-sim"
for tool in "$cli" "$sim"; do
  [ -x "$tool" ] || { echo "records: $tool is missing; build first" >&2; exit 1; }
done
chips="${CHIPS:-12}"
stations=8

work="$(mktemp -d "${TMPDIR:-/tmp}/ds24b33-records.XXXXXX")"
chmod 755 "$work"
pids=()
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
as_pg=()
[ "$(id -u)" -eq 0 ] && as_pg=(runuser -u postgres --)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$pgbin" ] && [ -d "$work/pg" ]; then
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$work/pg" -m immediate stop > /dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

now() { date +%s.%N; }

# A simulator in the background; its terminal's path in the variable named by $1.
start_sim() {
  local var="$1"; shift
  local out="$work/sim$RANDOM$RANDOM"
  "$sim" --physical-timing "$@" > "$out.out" 2> "$out.err" &
  pids+=($!)
  printf -v "$var" '%s' "$!"
  for _ in $(seq 1 100); do [ -s "$out.out" ] && break; sleep 0.1; done
  printf -v "${var}_port" '%s' "$(head -n 1 "$out.out")"
}

# The throw-away PostgreSQL server and one empty database on it.
pg_url=""
if [ -n "$pgbin" ]; then
  # The server's folders belong to the user it runs as: its data, its socket and its log.
  mkdir "$work/pg" "$work/pgrun" && chown postgres: "$work/pg" "$work/pgrun" 2>/dev/null || true
  port=$(( 20000 + RANDOM % 20000 ))
  if "${as_pg[@]}" "$pgbin/initdb" -D "$work/pg" -A trust -U postgres --no-sync > /dev/null \
     && "${as_pg[@]}" "$pgbin/pg_ctl" -D "$work/pg" -l "$work/pgrun/server.log" -w \
          -o "-k $work/pgrun -p $port -c listen_addresses=127.0.0.1" start > /dev/null; then
    pg_url="postgresql://postgres@127.0.0.1:$port"
  else
    echo "records: no PostgreSQL server could be started; its rows are left out" >&2
  fi
fi
new_pg_db() { "$pgbin/createdb" -h 127.0.0.1 -p "$port" -U postgres "$1"; echo "$pg_url/$1"; }

status=0

# --- 1. the cost per chip ---------------------------------------------------------------------
for n in 1 2; do head -c 512 /dev/urandom > "$work/image$n.bin"; done
start_sim one --rom 235A3C110000005B
# The median of the runs: a write that falls back to the standard pace (a stall of the machine
# in the middle of a page) says nothing of the database.
runs=9
write_mean() {
  local start end i times=()
  for i in $(seq 1 "$runs"); do
    start=$(now)
    "$cli" -q -p "$one_port" --pace fast --serial 1F0:4 "$@" write "$work/image$(( i % 2 + 1 )).bin" > /dev/null 2>&1
    end=$(now)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}
plain=$(write_mean)
echo "| one chip, fast pace ($runs writes each) | median per write | database's cost | goal |"
echo "|---|---|---|---|"
printf '| no database | %.3f s | | |\n' "$plain"
rows=("SQLite" "$work/records.sqlite")
[ -n "$pg_url" ] && rows+=("PostgreSQL" "$(new_pg_db cost)")
for (( r = 0; r < ${#rows[@]}; r += 2 )); do
  with=$(write_mean --db "${rows[$((r + 1))]}")
  share=$(echo "scale=4; ($with - $plain) * 100 / $plain" | bc)
  met=$(echo "$share <= 2" | bc)
  [ "$met" -eq 1 ] || status=1
  printf '| --db %s | %.3f s | %+.2f %% | at most 2 %%%s |\n' "${rows[$r]}" "$with" "$share" \
    "$([ "$met" -eq 1 ] || echo ': missed')"
done
echo

# --- 2. eight stations --------------------------------------------------------------------------
# One station: its simulator with $chips parts, each put onto the probe, written, lifted.
station_run() {
  local i="$1" db="$2" log="$work/station$i-$3.jsonl" simpid simpid_port station pid done=0
  local roms=()
  for c in $(seq 1 "$chips"); do roms+=(--rom "$(printf '23%02X%02X00000000' "$i" "$c")"); done
  # The simulator takes the ROM codes as given: give each its CRC-8.
  local fixed=()
  for (( k = 1; k < ${#roms[@]}; k += 2 )); do
    fixed+=(--rom "$(python3 -c "
import sys
d=bytes.fromhex(sys.argv[1][:14]); c=0
for b in d:
    for _ in range(8):
        m=(c^b)&1; c>>=1
        if m: c^=0x8C
        b>>=1
print(sys.argv[1][:14]+'%02X'%c)" "${roms[$k]}")")
  done
  start_sim simpid --hotplug "${fixed[@]}"
  "$cli" -p "$simpid_port" --pace fast --serial 1F0:4 --log "$log" ${db:+--db "$db"} \
    --station "bench-$i" station "$work/image1.bin" > "$work/station$i-$3.out" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do grep -q "waiting for a chip" "$work/station$i-$3.out" && break; sleep 0.05; done
  while [ "$done" -lt "$chips" ]; do
    kill -USR1 "$simpid"
    for _ in $(seq 1 400); do
      [ "$(wc -l < "$log" 2>/dev/null || echo 0)" -gt "$done" ] && break
      sleep 0.02
    done
    done=$(( done + 1 ))
    kill -USR2 "$simpid"
  done
  kill -INT "$pid"; wait "$pid" || true
  kill "$simpid" 2>/dev/null || true
}
eight() {
  local db="$1" tag="$2" start end i
  local drivers=()
  start=$(now)
  for i in $(seq 1 "$stations"); do station_run "$i" "$db" "$tag" & drivers+=($!); done
  for d in "${drivers[@]}"; do wait "$d"; done
  end=$(now)
  echo "$end - $start" | bc
}
alone=$(eight "" alone)
echo "| $stations stations, $chips parts each | wall time | parts per second | passed | distinct serials | records |"
echo "|---|---|---|---|---|---|"
passed_alone=$(cat "$work"/station*-alone.jsonl | grep -c '"result": "ok"' || true)
printf '| each without a database | %.2f s | %.2f | %d | | |\n' "$alone" \
  "$(echo "scale=3; $passed_alone / $alone" | bc)" "$passed_alone"
if [ -n "$pg_url" ]; then
  db=$(new_pg_db line)
  shared=$(eight "$db" shared)
  passed_shared=$(cat "$work"/station*-shared.jsonl | grep -c '"result": "ok"' || true)
  read -r records distinct <<< "$("$pgbin/psql" -h 127.0.0.1 -p "$port" -U postgres -d line -At -F ' ' \
    -c "SELECT count(*), count(DISTINCT serial) FROM chip_records WHERE result = 'ok'")"
  rate_alone=$(echo "scale=4; $passed_alone / $alone" | bc)
  rate_shared=$(echo "scale=4; $passed_shared / $shared" | bc)
  ratio=$(echo "scale=3; $rate_shared / $rate_alone" | bc)
  met=$(echo "$ratio >= 0.9 && $records == $passed_shared && $distinct == $records" | bc)
  [ "$met" -eq 1 ] || status=1
  printf '| all on one PostgreSQL | %.2f s | %.2f (%.3f times) | %d | %d | %d |\n' "$shared" \
    "$rate_shared" "$ratio" "$passed_shared" "$distinct" "$records"
  echo
  echo "Goal: no serial twice and every passed chip's record there (distinct serials = records ="
  echo "passed), at least 0.9 times the parts per second: $([ "$met" -eq 1 ] && echo met || echo missed)"
fi
exit "$status"
