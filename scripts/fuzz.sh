#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/) under ASan and UBSan on their kept corpus and a bounded number of seeded
# mutants: any crash, hang (the tests' time limit) or sanitizer report fails. Builds only what they need.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan -j"${JOBS:-6}" --target fuzz_archive fuzz_csv fuzz_content fuzz_replay
ctest --preset asan -L fuzz -j"${JOBS:-6}"
