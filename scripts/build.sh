#!/usr/bin/env bash
# Configures (once) and builds one build folder. Usage: build.sh BUILD_DIR [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; shift
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
# DS24B33_JOBS: how many compilers at once (default: one per core).
cmake --build "$build" --parallel "${DS24B33_JOBS:-$(nproc)}"
