#!/usr/bin/env bash
# Builds the Intel HEX reader fuzzer with clang (libFuzzer + AddressSanitizer + UBSan) and runs
# it for a bounded time. Usage: scripts/fuzz.sh [seconds]   (default 60)
# The main build uses g++, so the fuzzer is compiled here directly from the sources it needs.
# New inputs go to $FUZZ_BUILD_DIR/corpus (default build-fuzz/); fuzz/corpus holds the seeds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-clang++}"

mkdir -p "$build/corpus"
moc="$(pkg-config --variable=libexecdir Qt6Core)/moc"
# DumpText is a QObject: its meta-object code comes from moc.
"$moc" "$root/src/dump/dump_text.h" -o "$build/moc_dump_text.cpp"

# shellcheck disable=SC2046 # pkg-config output is a list of flags
"$cxx" -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I "$root/src/common" -I "$root/src/dump" -I "$root/src/files" $(pkg-config --cflags Qt6Core) \
  "$root/fuzz/hex_reader_fuzz.cpp" \
  "$root/src/common/hex_text.cpp" \
  "$root/src/dump/dump_text.cpp" "$build/moc_dump_text.cpp" \
  "$root/src/files/intel_hex.cpp" \
  $(pkg-config --libs Qt6Core) \
  -o "$build/hex_reader_fuzz"

"$build/hex_reader_fuzz" -max_total_time="$seconds" -dict="$root/fuzz/intel_hex.dict" \
  -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus" "$root/fuzz/corpus"
