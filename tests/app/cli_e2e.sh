#!/usr/bin/env bash
# End-to-end checks of the herocity command line, on the real binary.
set -u
exe=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
check() { # description, condition...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}

# A headless run of the demo scene writes a dump and the preference store.
"$exe" --headless --scene Demo --frames 90 --data-dir "$tmp/d" --dump-state "$tmp/out.json" >"$tmp/run.log" 2>&1
check "demo run exits 0" test $? -eq 0
check "dump names the scene" grep -q '"scene": "Demo"' "$tmp/out.json"
check "dump lists frame 90" grep -q '"frame": 90' "$tmp/out.json"
check "dump lists components and fields" grep -q '"degreesPerSecond"' "$tmp/out.json"
check "dump lists spawned copies" grep -q '"DemoCrate(Clone)"' "$tmp/out.json"
out=$("$exe" prefs list --data-dir "$tmp/d")
check "prefs list reads what the run wrote" test "$out" = "demoRuns=1"
out=$("$exe" prefs get demoRuns --data-dir "$tmp/d")
check "prefs get prints the value" test "$out" = "1"
"$exe" prefs get nope --data-dir "$tmp/d" >/dev/null 2>&1
check "prefs get of an absent key exits 1" test $? -eq 1
check "the log file is in the data folder" test -s "$tmp/d/logs/herocity.log"

# A malformed scene: non-zero exit, one line with the file, the JSON path and the reason.
err=$("$exe" --headless --content "$fixtures" --scene Broken --frames 5 --data-dir "$tmp/d2" 2>&1 >/dev/null)
code=$?
check "malformed scene exits non-zero" test $code -ne 0
check "error names file, path and reason" grep -q "Broken.json: /objects/0/components/0/fields/degreesPerSecond: expected a number" <<<"$err"

# Wrong options: one-line error and the usage, exit 2.
err=$("$exe" --headless --frames zero 2>&1)
code=$?
check "bad value exits 2" test $code -eq 2
check "bad value names the option" grep -q "^herocity: --frames needs a whole number" <<<"$err"
check "usage follows" grep -q "^usage:" <<<"$err"
"$exe" --headless --scene NoSuchScene --frames 1 --data-dir "$tmp/d3" >/dev/null 2>&1
check "unknown scene exits 2" test $? -eq 2

# Without a display the play command says so and points to --headless.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$exe" --data-dir "$tmp/d4" 2>&1)
check "no display: one line pointing to --headless" grep -q "herocity --headless" <<<"$err"

# A replay drives keys, dumps mid-run and quits.
cat >"$tmp/r.txt" <<'R'
# press and quit
at 0.5 key space
at 1 dump DUMP
at 1.5 quit
R
sed -i "s#DUMP#$tmp/mid.json#" "$tmp/r.txt"
"$exe" --headless --scene Demo --data-dir "$tmp/d5" --replay "$tmp/r.txt" --dump-state "$tmp/end.json" >/dev/null 2>&1
check "replay run exits 0" test $? -eq 0
check "replay dump written" grep -q '"frame": 30' "$tmp/mid.json"
check "replay quit stops the run" grep -q '"frame": 45' "$tmp/end.json"
printf 'at 0 click /Nowhere\n' >"$tmp/bad.txt"
err=$("$exe" --headless --scene Demo --data-dir "$tmp/d6" --replay "$tmp/bad.txt" 2>&1)
check "unknown replay target names the line" grep -q "bad.txt:1: unknown target" <<<"$err"

# Booting into the menu writes the save archive in its exact form (trailing blank included) and the
# ad coordinator's analytics with their Chinese names.
"$exe" --headless --frames 150 --data-dir "$tmp/d7" >/dev/null 2>&1
check "boot run exits 0" test $? -eq 0
arch=$("$exe" prefs get archiveSign --data-dir "$tmp/d7"; echo x)
arch=${arch%$'\n'x}
check "archiveSign has the archive's form" grep -Eq '^[0-9]+_(True|False)(-(True|False)){3}_[^_]*-[0-9]+_(True|False)(-(True|False)){3}_[0-9]+ $' <<<"$arch"
check "analytics list shows the coordinator's events" grep -q "视频统计" <<<"$("$exe" analytics list --data-dir "$tmp/d7")"

exit $fail
