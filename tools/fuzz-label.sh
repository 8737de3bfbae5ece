#!/bin/sh
# Builds the label fuzzers with clang and runs each for a bounded time.
#   tools/fuzz-label.sh [seconds] [file|render|both]    (default 600, both)
# fuzz_label_file reads and writes label files; fuzz_label_render builds the
# objects of every accepted file on a canvas and renders the label, on a
# virtual X server of its own, with a memory limit and a time limit per
# input: an accepted file that costs gigabytes or seconds is a finding.
# Both run at once when both are asked for.
# ZD_FUZZ_BUILD names the build directory (default build-fuzz). Inputs that
# reach new code collect in <build>/fuzz/corpus-<name>; the committed seeds in
# fuzz/corpus/label stay as they are. A finding leaves its input in
# <build>/fuzz/<name>-, the run's output in <build>/fuzz/<name>.log.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
which=${2:-both}
build=${ZD_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DZD_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF
ninja -C "$build" -j4 fuzz_label_file fuzz_label_render

# run <name> <flags> [runner]: the fuzzer, on the runner when one is given.
run() {
  name=$1
  flags=$2
  runner=${3:-}
  corpus="$build/fuzz/corpus-$name"
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the flags and the runner are word lists
  $runner "$build/fuzz/fuzz_label_$name" -max_total_time="$seconds" -max_len=16384 \
    -dict="$root/fuzz/label.dict" -print_final_stats=1 -artifact_prefix="$build/fuzz/$name-" \
    $flags "$corpus" "$root/fuzz/corpus/label" >"$build/fuzz/$name.log" 2>&1
}

status=0
if [ "$which" = file ] || [ "$which" = both ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run file "-detect_leaks=1 -rss_limit_mb=2048 -timeout=10" &
  file_pid=$!
fi
if [ "$which" = render ] || [ "$which" = both ]; then
  # The toolkit keeps caches to the end: leak reports say nothing there.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    run render "-detect_leaks=0 -rss_limit_mb=2560 -timeout=5" "$root/tests/support/xvfb-run-one" &
  render_pid=$!
fi
[ -n "${file_pid:-}" ] && { wait "$file_pid" || status=1; tail -n 20 "$build/fuzz/file.log"; }
[ -n "${render_pid:-}" ] && { wait "$render_pid" || status=1; tail -n 20 "$build/fuzz/render.log"; }
exit $status
