#!/usr/bin/env bash
# The same world in two processes whose heaps are stirred differently (objects land at other addresses):
# the contacts of one step are told in the same order, so both runs write the same dump. In the fixture
# eight bins fall into a pick-up volume in one step; the volume keeps the last one it was told of.
set -u
exe=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../../scripts/lib/check.sh"

for stir in 1 2 3; do
  HEROCITY_STIR_MEMORY=$stir "$exe" --headless --content "$fixtures" --scene ContactOrder --frames 20 \
    --data-dir "$tmp/d$stir" --dump-state "$tmp/$stir.json" >"$tmp/run$stir.log" 2>&1
  check "run with the heap stirred by $stir exits 0" test $? -eq 0
done
check "two processes, one dump" cmp -s "$tmp/1.json" "$tmp/2.json"
check "a third, the same" cmp -s "$tmp/1.json" "$tmp/3.json"
check "the bins were told in the order they were made" grep -q '"BeGrabable": "/BinH"' "$tmp/1.json"
exit $fail
