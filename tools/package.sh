#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds Zandoria's Debian package,
# build/zandoria_<version>_<architecture>.deb; install it with
#   apt-get install ./build/zandoria_2.0_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh package
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZD_BUILD_TESTS=OFF -DZD_BUILD_BENCH=OFF
cmake --build build
cd build
cpack -G DEB
