#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those that are missing.
# Safe to run again; does nothing when everything is there.
#   tools/install-deps.sh run     building and running the program (tools/run.sh)
#   tools/install-deps.sh test    that and the tests and benchmarks (tools/test.sh)
set -euo pipefail

# Building the program: the compiler and build tools, wxWidgets on GTK3 with
# its resource compiler, libjpeg and libtiff, and Python with Pillow, which
# draws the embedded pictures in the DejaVu fonts. Running it: xdg-open,
# through which F1 opens the help.
run_packages=(
  cmake ninja-build g++ pkg-config
  libwxgtk3.2-dev wx-common libgtk-3-dev libjpeg-dev libtiff-dev
  python3 python3-pil fonts-dejavu-core
  xdg-utils
)

# The tests and benchmarks: GoogleTest and Google Benchmark, libpng to write
# PNG pictures of every kind, X and XTest headers for the window tests, a
# virtual X server, Ghostscript for the printed pages, a D-Bus session bus,
# the locale tools (a German locale for GTK's own dialogs), valgrind to start
# the program under, clang for the fuzzers, and CUPS with its PDF printer for
# the print tests' own scheduler.
test_packages=(
  libgtest-dev libbenchmark-dev libpng-dev
  libx11-dev libxtst-dev
  xvfb xauth ghostscript dbus-daemon locales
  valgrind
  clang libclang-rt-14-dev
  cups cups-client cups-bsd printer-driver-cups-pdf
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The print tests start a CUPS scheduler of their own: installing CUPS must
# not start the system's print service as well. A policy-rc.d that refuses
# every start holds the packages' services back for this install only; one
# the machine has already stays as it is.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  "${sudo_cmd[@]}" sh -c "printf '#!/bin/sh\nexit 101\n' >$policy && chmod 755 $policy"
  trap '"${sudo_cmd[@]}" rm -f "$policy"' EXIT
fi

"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
