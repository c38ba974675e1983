#!/usr/bin/env bash
# Cross-builds the Windows versions of the Qt-free platform pieces (the monotonic clock, the
# sleep-then-spin pause, the timer-resolution scope, the terminal test) with mingw-w64 and runs
# their test under Wine. Usage: test-windows.sh [BUILD_DIR] (default build-mingw).
# Without mingw-w64 or Wine, or with DS24B33_SKIP_WINDOWS_CHECKS=1, it says so and skips;
# with DS24B33_REQUIRE_WINDOWS_CHECKS=1 (as CI sets it) either is an error instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-mingw}"

compiler=x86_64-w64-mingw32-g++-posix
wine="$(command -v wine64 || true)"
[ -n "$wine" ] || [ ! -x /usr/lib/wine/wine64 ] || wine=/usr/lib/wine/wine64
wineserver="$(command -v wineserver || true)"
[ -n "$wineserver" ] || [ ! -x /usr/lib/wine/wineserver ] || wineserver=/usr/lib/wine/wineserver

required="${DS24B33_REQUIRE_WINDOWS_CHECKS:-0}"
if [ "${DS24B33_SKIP_WINDOWS_CHECKS:-0}" = "1" ]; then
  if [ "$required" = "1" ]; then
    echo "test-windows: the Windows checks are required here and cannot be skipped" >&2
    exit 1
  fi
  echo "test-windows: SKIPPED (DS24B33_SKIP_WINDOWS_CHECKS=1)"
  exit 0
fi

missing=()
command -v "$compiler" >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
[ -n "$wine" ] && [ -n "$wineserver" ] || missing+=(wine64)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$required" = "1" ]; then
    echo "test-windows: missing ${missing[*]}: the Windows checks cannot run" >&2
    exit 1
  fi
  echo "test-windows: SKIPPED, ${missing[*]} not installed (scripts/deps.sh windows installs them)"
  exit 0
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    --toolchain "$root/cmake/mingw-w64-x86_64.cmake" -DDS24B33_PLATFORM_ONLY=ON
fi
cmake --build "$build" --parallel "$(nproc)"

# A Wine prefix of this run only, never the user's ~/.wine; removed with the server that
# serves it. Mono and Gecko are not wanted: no installer dialog, and a faster start.
prefix="$(mktemp -d "${TMPDIR:-/tmp}/ds24b33-wine.XXXXXX")"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

# The first start of a prefix creates it (about 15 s): before the test, not inside its timing.
"$wine" wineboot --init >/dev/null 2>&1

ctest --test-dir "$build" --output-on-failure --verbose --timeout 300
