#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite twice: the normal build, and a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
# After the normal build, the Windows platform pieces are cross-built with mingw-w64 and tested
# under Wine (scripts/test-windows.sh; DS24B33_SKIP_WINDOWS_CHECKS=1 skips them).
# Then the fuzzers (the Intel HEX reader, the layout reader) run for DS24B33_FUZZ_SECONDS in all (default 60; 0 skips them).
# Set DS24B33_SKIP_SANITIZERS=1 for a quick local run of the normal build only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ "${DS24B33_SKIP_WINDOWS_CHECKS:-0}" = "1" ]; then
  "$root/scripts/deps.sh"
else
  "$root/scripts/deps.sh" windows
fi

"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --timeout 600
"$root/scripts/test-windows.sh" "$root/build-mingw"

if [ "${DS24B33_SKIP_SANITIZERS:-0}" != "1" ]; then
  "$root/scripts/build.sh" "$root/build-sanitize" -DDS24B33_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  ctest --test-dir "$root/build-sanitize" --output-on-failure --timeout 900
fi

fuzz_seconds="${DS24B33_FUZZ_SECONDS:-60}"
if [ "${DS24B33_SKIP_SANITIZERS:-0}" != "1" ] && [ "$fuzz_seconds" != "0" ]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds"
fi
