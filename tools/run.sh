#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Zandoria and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF
cmake --build build --target zandoria
exec build/app/zandoria "$@"
