#!/usr/bin/env bash
# Makes sure the Debian packages that Gulpo needs are installed, in two sets:
#   build  what building, running, installing and packaging the game need
#   test   all of that, and what the tests, fuzzers and benchmarks add
# As root it installs what is missing; as an ordinary user through sudo,
# which asks for the user's password; with no sudo it prints the exact
# command to run as root and fails. With --check it only answers, by its
# exit status.
# usage: ensure-deps.sh [build|test] [--check]
set -euo pipefail

build_packages=(
  cmake make g++
  libsdl2-dev libsdl2-ttf-dev libx11-dev libxcb1-dev libpng-dev fonts-liberation2
  # the shaping SDL_ttf does, asked once a font which pairs it kerns
  libharfbuzz-dev
  # the X11 present: MIT-SHM (Xext)
  libxext-dev
  # the Wayland present (wl_shm buffers on SDL's own surface) and the game's
  # own checks of a Wayland compositor before SDL starts on it
  libwayland-dev pkg-config
  # make package: CPack's DEB generator finds the library dependencies with these
  dpkg-dev file
)

test_packages=(
  # unit tests, benchmarks, fuzzers, the valgrind run
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev valgrind
  # the layout and lint checks (.clang-format, scripts/tidy.sh, and pyflakes
  # over the Python of the tests, benchmarks and scripts)
  clang-format clang-tidy pyflakes3
  # the end-to-end tests of the real window
  xvfb xauth xdotool x11-utils x11-apps imagemagick python3-xlib python3-pil
  # the desktop files and the package: validators, Debian's package checker, man
  desktop-file-utils appstream lintian man-db
  # the game on a Wayland desktop: weston on its X11 backend, its Xwayland, and
  # libdecor's plugin for the title bar
  weston xwayland libdecor-0-plugin-1-cairo
  # fullscreen under a window manager that honours the request
  openbox
)

set_name=build check=0
for arg in "$@"; do
  case $arg in
    build | test) set_name=$arg ;;
    --check) check=1 ;;
    *) echo "usage: $0 [build|test] [--check]" >&2; exit 2 ;;
  esac
done

packages=("${build_packages[@]}")
[ "$set_name" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
[ $check -eq 1 ] && exit 1

install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  "${install[@]}"
elif command -v sudo >/dev/null; then
  echo "Installing missing packages with sudo (it may ask for your password): ${missing[*]}"
  sudo DEBIAN_FRONTEND=noninteractive apt-get update -q
  sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"
else
  # A fresh Debian 12 may have no sudo: root's password opens a root shell.
  echo "Missing Debian packages, and no sudo to install them. As root (su -), run:" >&2
  echo "  apt-get update && ${install[*]}" >&2
  exit 1
fi
