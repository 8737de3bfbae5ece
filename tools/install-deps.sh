#!/usr/bin/env bash
# Installs the Debian packages a command needs, only those that are missing.
# Safe to run again; does nothing when everything is there.
#   tools/install-deps.sh run      building and running the program (tools/run.sh)
#   tools/install-deps.sh package  building it and its Debian package (tools/package.sh)
#   tools/install-deps.sh test     building, packaging and the tests and benchmarks
#                                  (tools/test.sh)
# Packages are installed as root: directly when run as root, else through
# sudo, else (a Debian installed with a root password has no sudo) through
# su, which asks for root's password.
set -euo pipefail

# Building the program: the compiler and build tools, wxWidgets on GTK3 with
# its resource compiler, libjpeg and libtiff, libcups (which papers a printer
# takes), and Python with Pillow, which draws the embedded pictures in the
# DejaVu fonts. Running it: xdg-open, through which F1 opens the help in the
# desktop's web browser.
run_packages=(
  cmake ninja-build g++ pkg-config
  libwxgtk3.2-dev wx-common libgtk-3-dev libjpeg-dev libtiff-dev
  libcups2-dev
  python3 python3-pil fonts-dejavu-core
  xdg-utils
)

# The Debian package: dpkg-shlibdeps finds the libraries the commands load,
# and CPack tells the commands from other files with file(1).
package_packages=(dpkg-dev file)

# The tests and benchmarks: GoogleTest and Google Benchmark, libpng to write
# PNG pictures of every kind, X and XTest headers for the window tests, a
# virtual X server, a window manager that honours the positions a program
# gives its windows (openbox), Ghostscript for the printed pages, a D-Bus
# session bus, the locale tools (a German locale for GTK's own dialogs),
# valgrind to start the program under, clang for the fuzzers, CUPS with its
# PDF printer for the print tests' own scheduler, and the desktop's tools that
# check the installed program: the menu entry's and the metadata's
# validators, the type database, GLib's gio and an SVG renderer.
test_packages=(
  libgtest-dev libbenchmark-dev libpng-dev
  libx11-dev libxtst-dev
  xvfb xauth openbox ghostscript dbus-daemon locales
  valgrind
  clang libclang-rt-14-dev
  cups cups-client cups-bsd printer-driver-cups-pdf
  desktop-file-utils appstream shared-mime-info libglib2.0-bin librsvg2-bin
)

# F1 shows the help in whatever the desktop opens web pages with. A machine
# where nothing does gets NetSurf, a small browser on the same toolkit.
html_viewer_present() {
  local dirs="${XDG_DATA_HOME:-${HOME:-}/.local/share}:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
  local dir
  IFS=: read -ra dirs <<<"$dirs"
  for dir in "${dirs[@]}"; do
    grep -qs '^MimeType=.*text/html' "$dir"/applications/*.desktop && return 0
  done
  return 1
}

case "${1:-}" in
  run)
    packages=("${run_packages[@]}")
    html_viewer_present || packages+=(netsurf-gtk)
    ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 run|package|test" >&2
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

# The print tests start a CUPS scheduler of their own: installing CUPS must
# not start the system's print service as well. A policy-rc.d that refuses
# every start holds the packages' services back for this install only; one
# the machine has already stays as it is. All of it runs as root in one go,
# so that su asks for the password once.
install_script='policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  printf "#!/bin/sh\nexit 101\n" >"$policy" && chmod 755 "$policy"
  trap "rm -f $policy" EXIT
fi
apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"'

as_root_failed() {
  echo "$0: the packages could not be installed. As root, run:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  echo "then run this command again." >&2
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  sh -c "$install_script" sh "${missing[@]}"
elif command -v sudo >/dev/null; then
  sudo sh -c "$install_script" sh "${missing[@]}" || as_root_failed
elif command -v su >/dev/null; then
  # su hands one command line to root's shell: quote every word of it.
  line=
  for word in sh -c "$install_script" sh "${missing[@]}"; do
    line+=" '${word//\'/\'\\\'\'}'"
  done
  echo "There is no sudo here: installing as root through su (root's password):"
  su root -c "$line" || as_root_failed
else
  as_root_failed
fi
