#!/usr/bin/env bash
# Set up, build and play herocity. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
# A window needs a display: say so at once, before installing or building anything.
headless=0
for a in "$@"; do
  case "$a" in --headless|--help|-h|--version|prefs|analytics) headless=1 ;; esac
done
if [[ $headless == 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "play: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "play: to run without a window: scripts/play.sh --headless --seconds 10 --dump-state /tmp/state.json" >&2
  exit 1
fi
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target herocity
exec build/release/app/herocity "$@"
