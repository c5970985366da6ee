#!/usr/bin/env bash
# Makes sure every Debian package that building and testing Gulpo needs is installed.
# As root it installs what is missing; otherwise it prints the exact apt-get line and fails.
set -euo pipefail

packages=(
  # build
  cmake make g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-liberation2
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  xvfb xauth xdotool x11-utils x11-apps imagemagick python3-xlib python3-pil
  desktop-file-utils appstream
  # the game on a Wayland desktop: weston on its X11 backend, its Xwayland, and libdecor's plugin for the title bar
  weston xwayland libdecor-0-plugin-1-cairo
  # make package: CPack's DEB generator finds the library dependencies with these
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
else
  echo "Missing Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
