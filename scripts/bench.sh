#!/usr/bin/env bash
# Builds and runs every benchmark registered in bench/CMakeLists.txt (ds24b33_add_bench), one
# after the other, then the scripts in bench/ that time the tools themselves.
# Usage: scripts/bench.sh [name-filter]
# The build folder is $BENCH_BUILD_DIR (default build-bench/), configured as a Release build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build-bench}"
filter="${1:-}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target benchmarks ds24b33-cli onewire-gateway-sim --parallel 2

status=0
while IFS= read -r benchmark; do
  [ -n "$benchmark" ] || continue
  case "$(basename "$benchmark")" in *"$filter"*) ;; *) continue ;; esac
  echo "== $(basename "$benchmark")"
  "$benchmark" || status=1
done < "$build/bench/benchmarks.txt"
# The benchmarks that drive the tools themselves.
for script in "$root"/bench/*.sh; do
  case "$(basename "$script")" in *"$filter"*) ;; *) continue ;; esac
  echo "== $(basename "$script")"
  "$script" "$build" || status=1
done
exit "$status"
