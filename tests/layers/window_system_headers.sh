#!/bin/sh
# Only a platform's own folder includes its window system's headers (X11,
# xcb, Wayland, and SDL_syswm.h, which pulls them in): the compiler finds
# those anywhere, so the include roots cannot keep them out.
# Usage: window_system_headers.sh SRC_DIR
set -eu
src=$1
found=$(find "$src" -path "$src/sdl/platform/x11" -prune -o -path "$src/sdl/platform/wayland" -prune \
  -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
  xargs grep -nE '^#[[:space:]]*include[[:space:]]*[<"](X11/|xcb/|wayland-|SDL_syswm\.h)' || true)
if [ -n "$found" ]; then
  echo "gulpo: a window system's header outside its platform folder:"
  echo "$found"
  exit 1
fi
echo "window systems' headers: only in their platform folders"
