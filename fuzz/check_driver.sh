#!/usr/bin/env bash
# The fuzz driver keeps the input that failed: a target that aborts or throws on one corpus input leaves
# that input, byte for byte, in the failures folder, and names the file it wrote.
set -u
exe=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../scripts/lib/check.sh"

for bad in abort throw; do
  mkdir -p "$tmp/$bad/corpus"
  printf 'fine' >"$tmp/$bad/corpus/a"
  printf 'an input that does %s\n\001' "$bad" >"$tmp/$bad/corpus/b"
  HEROCITY_FUZZ_FAILURES="$tmp/$bad/failures" "$exe" "$tmp/$bad/corpus" 10 >"$tmp/$bad.log" 2>&1
  check "a target that does $bad fails" test $? -ne 0
  kept=("$tmp/$bad/failures"/driver_check-*)
  check "$bad: one input is kept" test ${#kept[@]} -eq 1 -a -f "${kept[0]}"
  check "$bad: it is the failing one, byte for byte" cmp -s "${kept[0]}" "$tmp/$bad/corpus/b"
  check "$bad: the log names it" grep -qF "fuzz: the failing input is kept in ${kept[0]}" "$tmp/$bad.log"
done
mkdir -p "$tmp/clean"
printf 'fine' >"$tmp/clean/a"
HEROCITY_FUZZ_FAILURES="$tmp/clean/failures" "$exe" "$tmp/clean" 100 >/dev/null 2>&1
check "a clean run passes" test $? -eq 0
check "a clean run keeps nothing" test -z "$(ls -A "$tmp/clean/failures")"
exit $fail
