#!/usr/bin/env bash
# Runs every scene in content/scenes headless for a few seconds of game time.
set -euo pipefail
exe=${1:-build/release/app/herocity}
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
status=0
for f in content/scenes/*.json; do
  name=$(basename "$f" .json)
  [ "$name" = "build" ] && continue
  if "$exe" --headless --scene "$name" --seconds 3 --data-dir "$tmp/$name" --dump-state "$tmp/$name.json" >"$tmp/$name.log" 2>&1; then
    echo "scene $name: ok"
  else
    echo "scene $name: FAILED"; cat "$tmp/$name.log"; status=1
  fi
done
exit $status
