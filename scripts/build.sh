#!/usr/bin/env bash
# Configures (once) and builds one build folder. Usage: build.sh BUILD_DIR [cmake options...]
# DS24B33_TARGETS: build only these targets (default: everything).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; shift
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
# DS24B33_JOBS: how many compilers at once (default: one per core).
targets=()
for target in ${DS24B33_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "${DS24B33_JOBS:-$(nproc)}" "${targets[@]}"
