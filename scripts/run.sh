#!/usr/bin/env bash
# Installs what is missing, builds the programs (the window, ds24b33-cli, onewire-gateway-sim;
# not the tests or the benchmarks, which scripts/test.sh builds) and starts the window.
# Usage: run.sh [--build-only | OPTIONS OF THE WINDOW...]; --build-only stops after the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
DS24B33_TARGETS="ds24b33-programmer ds24b33-cli onewire-gateway-sim" \
  "$root/scripts/build.sh" "$root/build"
if [ "${1:-}" = "--build-only" ]; then
  exit 0
fi
exec "$root/build/src/app/ds24b33-programmer" "$@"
