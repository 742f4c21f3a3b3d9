#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/) under ASan and UBSan on their kept corpus and a bounded number of seeded
# mutants: any crash, hang or sanitizer report fails. Builds only what they need. An input that fails is
# kept in build/asan/fuzz-failures/ (the previous run's folder, if any, becomes fuzz-failures.old) and
# listed here, so that a CI log holds it too.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${JOBS:-6}" --target fuzz_archive fuzz_csv fuzz_content fuzz_replay fuzz_gltf
failures=build/asan/fuzz-failures
if [ -d "$failures" ]; then rm -rf "$failures.old" && mv "$failures" "$failures.old"; fi
status=0
ctest --preset asan -L fuzz -j"${JOBS:-6}" || status=$?
if [ -n "$(ls -A "$failures" 2>/dev/null)" ]; then
  echo "fuzz: inputs that failed are kept in $failures (rerun one: build/asan/fuzz/fuzz_NAME FOLDER_OF_IT 0):"
  for f in "$failures"/*; do
    echo "  $f ($(wc -c <"$f") bytes), in base64:"
    base64 -w 100 "$f" | head -n 20 | sed 's/^/    /'
  done
fi
exit "$status"
