#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer + AddressSanitizer + UBSan) and runs them for a
# bounded time: the Intel HEX reader and the layout-file reader, each for half of it.
# Usage: scripts/fuzz.sh [seconds] [hex|layout|all]   (default 60 all)
# The main build uses g++, so the fuzzers are compiled here directly from the sources they need.
# New inputs go to $FUZZ_BUILD_DIR/corpus and layout_corpus (default build-fuzz/); fuzz/corpus
# and fuzz/layout_corpus hold the seeds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
which="${2:-all}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-clang++}"
flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
share=$seconds
if [ "$which" = all ]; then
  share=$(( (seconds + 1) / 2 ))
fi

mkdir -p "$build/corpus" "$build/layout_corpus"

if [ "$which" = all ] || [ "$which" = hex ]; then
  moc="$(pkg-config --variable=libexecdir Qt6Core)/moc"
  # DumpText is a QObject: its meta-object code comes from moc.
  "$moc" "$root/src/dump/dump_text.h" -o "$build/moc_dump_text.cpp"
  # shellcheck disable=SC2046 # pkg-config output is a list of flags
  "$cxx" "${flags[@]}" \
    -I "$root/src/common" -I "$root/src/dump" -I "$root/src/files" $(pkg-config --cflags Qt6Core) \
    "$root/fuzz/hex_reader_fuzz.cpp" \
    "$root/src/common/hex_text.cpp" \
    "$root/src/dump/dump_text.cpp" "$build/moc_dump_text.cpp" \
    "$root/src/files/intel_hex.cpp" \
    $(pkg-config --libs Qt6Core) \
    -o "$build/hex_reader_fuzz"
  "$build/hex_reader_fuzz" -max_total_time="$share" -dict="$root/fuzz/intel_hex.dict" \
    -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus" "$root/fuzz/corpus"
fi

if [ "$which" = all ] || [ "$which" = layout ]; then
  # shellcheck disable=SC2046 # pkg-config output is a list of flags
  "$cxx" "${flags[@]}" \
    -I "$root/src/common" -I "$root/src/dump" -I "$root/src/onewire" -I "$root/src/link" \
    -I "$root/src/platform" -I "$root/src/programming" -I "$root/src/layout" \
    $(pkg-config --cflags Qt6Core yaml-cpp) \
    "$root/fuzz/layout_reader_fuzz.cpp" \
    "$root"/src/layout/*.cpp \
    "$root/src/common/hex_text.cpp" "$root/src/dump/cp1251.cpp" "$root/src/common/crc16.cpp" \
    "$root/src/programming/chip_fields.cpp" "$root/src/programming/memory_image.cpp" \
    $(pkg-config --libs Qt6Core yaml-cpp) \
    -o "$build/layout_reader_fuzz"
  "$build/layout_reader_fuzz" -max_total_time="$share" -max_len=4096 -dict="$root/fuzz/ksy.dict" \
    -artifact_prefix="$build/layout-" -print_final_stats=1 "$build/layout_corpus" \
    "$root/fuzz/layout_corpus"
fi
