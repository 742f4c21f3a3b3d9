#!/usr/bin/env bash
# Set up, build and play herocity. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target herocity
exec build/release/app/herocity "$@"
