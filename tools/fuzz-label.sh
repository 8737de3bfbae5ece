#!/bin/sh
# Builds the label file fuzzer with clang and runs it for a bounded time.
#   tools/fuzz-label.sh [seconds]      (default 600)
# ZD_FUZZ_BUILD names the build directory (default build-fuzz). Inputs that
# reach new code collect in <build>/fuzz/corpus-label; the committed seeds in
# fuzz/corpus/label stay as they are. A crash leaves its input in <build>/fuzz/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
build=${ZD_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DZD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF
ninja -C "$build" fuzz_label_file

corpus="$build/fuzz/corpus-label"
mkdir -p "$corpus"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$build/fuzz/fuzz_label_file" -max_total_time="$seconds" -detect_leaks=1 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz/" "$corpus" "$root/fuzz/corpus/label"
