#!/usr/bin/env bash
# Installs what is missing, builds and starts the programmer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/src/app/ds24b33-programmer" "$@"
