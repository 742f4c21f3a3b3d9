#!/usr/bin/env bash
# Set up, build and run every test, then the fuzz targets under the sanitizers. With CI=true, also run
# each scene headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release
ctest --preset release -j"$(nproc)"
JOBS="$(nproc)" scripts/fuzz.sh
if [ "${CI:-}" = "true" ]; then
  scripts/scene_smoke.sh build/release/app/herocity
fi
