#!/usr/bin/env bash
# End-to-end checks of the herocity command line, on the real binary.
set -u
exe=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../../scripts/lib/check.sh"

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
"$exe" prefs set demoRuns 41 --data-dir "$tmp/d"
check "prefs set exits 0" test $? -eq 0
"$exe" prefs set note "-5, two words" --data-dir "$tmp/d"
check "prefs set takes any value" test "$("$exe" prefs get note --data-dir "$tmp/d")" = "-5, two words"
"$exe" prefs delete note --data-dir "$tmp/d"
check "prefs delete exits 0" test $? -eq 0
"$exe" prefs delete note --data-dir "$tmp/d"
check "prefs delete of an absent key exits 1" test $? -eq 1
"$exe" --headless --scene Demo --frames 3 --data-dir "$tmp/d" >/dev/null 2>&1
check "the next run counts on from what prefs set stored" test "$("$exe" prefs get demoRuns --data-dir "$tmp/d")" = "42"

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

# Values that cannot work are refused before the run, with the option: exit 2 and one line.
bad_value() { # description, expected message (grep -E), options...
  local what=$1 want=$2; shift 2
  local err code
  err=$("$exe" --headless --scene Demo --frames 3 --data-dir "$tmp/v" "$@" 2>&1 >/dev/null)
  code=$?
  check "$what exits 2" test $code -eq 2
  check "$what says so" grep -Eq "^herocity: $want\$" <<<"$err"
}
bad_value "a missing replay" "cannot read the replay file: missing file $tmp/none.txt" --replay "$tmp/none.txt"
bad_value "--screenshot into a missing folder" "--screenshot $tmp/no/dir/x.png: there is no folder $tmp/no/dir" \
  --screenshot "$tmp/no/dir/x.png"
bad_value "--dump-state into a missing folder" "--dump-state $tmp/no/x.json: there is no folder $tmp/no" \
  --dump-state "$tmp/no/x.json"
check "the refused dump made no folder" test ! -e "$tmp/no"
bad_value "a missing content folder" "--content $tmp/nocontent: there is no such folder" --content "$tmp/nocontent"
bad_value "a folder that holds no content" "--content $tmp: not a content folder .*" --content "$tmp"
bad_value "--ad-fail of an unknown tier" "--ad-fail: \"ultra\" is no ad tier .* and no ad unit of the content" \
  --ad-fail ultra,high
bad_value "--ad-fail of an id the content lacks" "--ad-fail: \"high-rewarded-99\" is no ad tier .*" \
  --ad-fail high-rewarded-99
"$exe" --headless --scene Demo --frames 3 --data-dir "$tmp/v" --ad-fail high,middle-rewarded,normal-interstitial-2 \
  >/dev/null 2>&1
check "--ad-fail of tiers and an id of the content runs" test $? -eq 0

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

# Content the loaders cannot use: one line naming the file and place, never a crash.
err=$("$exe" --headless --content "$fixtures" --scene TemplateLoop --frames 5 --data-dir "$tmp/e1" 2>&1 >/dev/null)
code=$?
check "a template containing itself exits 1" test $code -eq 1
check "the cycle names the templates" grep -q 'template "LoopA" contains itself ("LoopA" -> "LoopB" -> "LoopA")' <<<"$err"
err=$("$exe" --headless --content "$fixtures" --scene HugeNumber --frames 5 --data-dir "$tmp/e2" 2>&1 >/dev/null)
code=$?
check "1e400 in a scene exits 1" test $code -eq 1
check "1e400 in a scene names the file" grep -q "HugeNumber.json: /: not usable JSON: number overflow parsing '1e400'" <<<"$err"
cp -r "$fixtures" "$tmp/content"
printf '["Broken", 1e400]\n' >"$tmp/content/scenes/build.json"
err=$("$exe" --headless --content "$tmp/content" --frames 5 --data-dir "$tmp/e3" 2>&1 >/dev/null)
code=$?
check "1e400 in build.json exits 1" test $code -eq 1
check "1e400 in build.json names the file" grep -q "scenes/build.json: /: not usable JSON: number overflow" <<<"$err"

# Replays the parser cannot use are refused before the run, with the reason.
printf 'at 0.5 stick /Nowhere 1e-320 0\n' >"$tmp/sub.txt"
err=$("$exe" --headless --scene Demo --data-dir "$tmp/e4" --replay "$tmp/sub.txt" 2>&1 >/dev/null)
code=$?
check "a subnormal stick value exits 2" test $code -eq 2
check "a subnormal stick value names the line" grep -q "sub.txt: line 1: expected two usable numbers" <<<"$err"
err=$("$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/e5" --replay /dev/zero 2>&1 >/dev/null)
code=$?
check "--replay /dev/zero exits 2" test $code -eq 2
check "--replay /dev/zero says it is too long" grep -q "/dev/zero.*longer than the limit" <<<"$err"
err=$("$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/e6" --replay "$tmp" 2>&1 >/dev/null)
code=$?
check "a folder as replay exits 2" test $code -eq 2
check "a folder as replay says so" grep -q "it is a folder" <<<"$err"
printf '\xEF\xBB\xBFat 0.5 quit\n' >"$tmp/bom.txt"
"$exe" --headless --scene Demo --seconds 5 --data-dir "$tmp/e7" --replay "$tmp/bom.txt" --dump-state "$tmp/bom.json" >/dev/null 2>&1
check "a replay with a byte-order mark runs" test $? -eq 0
check "its first command is read" grep -q '"frame": 15,' "$tmp/bom.json"

# A recorded run replays to the same state: sticks, drags, pad axes and buttons, keys and clicks.
"$exe" --headless --scene FreeModeGame --frames 180 --data-dir "$tmp/r1" --replay "$fixtures/replays/record_city.replay" \
  --record "$tmp/rec.txt" --dump-state "$tmp/played.json" >/dev/null 2>&1
check "a recorded run exits 0" test $? -eq 0
check "the recording has the stick, the drag and the pad's axes" grep -q "stick .*drag .*padaxis leftx 0.9" <<<"$(tr '\n' ' ' <"$tmp/rec.txt")"
"$exe" --headless --scene FreeModeGame --frames 180 --data-dir "$tmp/r2" --replay "$tmp/rec.txt" --dump-state "$tmp/replayed.json" >/dev/null 2>&1
check "the recording replays" test $? -eq 0
check "the recording replays to the same state" cmp -s "$tmp/played.json" "$tmp/replayed.json"
"$exe" --headless --scene FreeModeGame --frames 180 --data-dir "$tmp/r3" --dump-state "$tmp/idle.json" >/dev/null 2>&1
cmp -s "$tmp/played.json" "$tmp/idle.json"
check "and that state is not the one of no input" test $? -ne 0

# A key name no keyboard or pad has is an error of the replay file.
printf 'at 0 keydown w\nat 0.1 keydown nosuchkey\n' >"$tmp/key.txt"
err=$("$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/k1" --replay "$tmp/key.txt" 2>&1 >/dev/null)
code=$?
check "an unknown key in a replay exits 2" test $code -eq 2
check "an unknown key names the file, line and key" grep -q "key.txt: line 2: unknown key \"nosuchkey\"" <<<"$err"
printf 'at 0 pad nosuchbutton\n' >"$tmp/pad.txt"
err=$("$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/k2" --replay "$tmp/pad.txt" 2>&1 >/dev/null)
check "an unknown pad button names the file, line and button" grep -q "pad.txt: line 1: unknown gamepad button \"nosuchbutton\"" <<<"$err"

# From the boot scene a replay presses as a player does: "press" is refused.
printf 'at 0.1 press /MenuCanvas/ManueMainPane/StoryBtn\n' >"$tmp/press.txt"
err=$("$exe" --headless --frames 60 --data-dir "$tmp/p1" --replay "$tmp/press.txt" 2>&1 >/dev/null)
code=$?
check "press from the boot scene exits 1" test $code -eq 1
check "press from the boot scene says why" grep -q 'press.txt:1: "press" is refused here: a run from the boot scene' <<<"$err"

# Writes that cannot happen say so; devices and pipes are written into, never replaced.
err=$("$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/e8" --record /dev/full 2>&1 >/dev/null)
code=$?
check "--record to a full device exits 1" test $code -eq 1
check "--record to a full device says why" grep -q "cannot write the recording /dev/full: No space left on device" <<<"$err"
mkdir "$tmp/ro"
chmod 555 "$tmp/ro"
as_other=()
if [ "$(id -u)" = 0 ]; then as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups); chmod 755 "$tmp"; fi
err=$("${as_other[@]}" "$exe" --headless --scene Demo --frames 5 --data-dir "$tmp/ro" 2>&1 >/dev/null)
code=$?
check "a read-only data folder exits 1" test $code -eq 1
check "a read-only data folder is named as such" grep -q "the data folder $tmp/ro cannot be written to" <<<"$err"

# SIGTERM and SIGINT stop a headless run that draws: it finishes as on quit (its dump is written). The
# replay's mid-run dump goes into a pipe, which tells the script the run is in its frame loop.
mkfifo "$tmp/pipe" "$tmp/shot"
printf 'at 0.2 dump %s\n' "$tmp/pipe" >"$tmp/sig.txt"
for sig in TERM INT; do
  "$exe" --headless --render --seconds 100000 --scene Demo --data-dir "$tmp/s$sig" --replay "$tmp/sig.txt" \
    --dump-state "$tmp/end$sig.json" >"$tmp/sig$sig.log" 2>&1 &
  pid=$!
  timeout 60 cat "$tmp/pipe" >"$tmp/mid$sig.json"
  kill -"$sig" "$pid"
  timeout 60 tail --pid="$pid" -f /dev/null
  wait "$pid"
  check "SIG$sig stops a --render run with status 0" test $? -eq 0
  check "SIG$sig: the run's dump is written" grep -q '"scene": "Demo"' "$tmp/end$sig.json"
  check "SIG$sig: the replay dumped into the pipe" grep -q '"frame": 6,' "$tmp/mid$sig.json"
  check "SIG$sig: the pipe is still a pipe" test -p "$tmp/pipe"
done
# While a game runs on a data folder, prefs set and delete change nothing there and say why; list and
# get still read it.
"$exe" --headless --seconds 100000 --scene Demo --data-dir "$tmp/d" --replay "$tmp/sig.txt" >/dev/null 2>&1 &
pid=$!
timeout 60 cat "$tmp/pipe" >/dev/null
err=$("$exe" prefs set demoRuns 1 --data-dir "$tmp/d" 2>&1)
check "prefs set beside a running game exits 1" test $? -eq 1
check "... and says a game runs there" grep -q "^herocity: prefs set: the game is running on the data folder $tmp/d .*nothing was changed" <<<"$err"
"$exe" prefs delete demoRuns --data-dir "$tmp/d" >/dev/null 2>&1
check "prefs delete beside a running game exits 1" test $? -eq 1
"$exe" prefs get demoRuns --data-dir "$tmp/d" >/dev/null
check "prefs get beside a running game still reads" test $? -eq 0
kill -TERM "$pid"
wait "$pid"
check "the refused set and delete changed nothing (the game's own count stands)" \
  test "$("$exe" prefs get demoRuns --data-dir "$tmp/d")" = "43"
"$exe" prefs set demoRuns 1 --data-dir "$tmp/d"
check "prefs set once the game has ended exits 0" test $? -eq 0
# A run that cannot finish after the signal (its --dump-state goes into a pipe no one reads) still ends,
# a few seconds later, by that signal.
mkfifo "$tmp/unread"
"$exe" --headless --seconds 100000 --scene Demo --data-dir "$tmp/sblock" --replay "$tmp/sig.txt" \
  --dump-state "$tmp/unread" >"$tmp/sigblock.log" 2>&1 &
pid=$!
timeout 60 cat "$tmp/pipe" >/dev/null
kill -TERM "$pid"
timeout 60 tail --pid="$pid" -f /dev/null
check "a run blocked after SIGTERM ends" test $? -eq 0
wait "$pid"
check "... by the signal" test $? -eq 143
check "... and says why" grep -q "did not stop within seconds of the signal" "$tmp/sigblock.log"
"$exe" --headless --scene Demo --frames 3 --data-dir "$tmp/e9" --screenshot "$tmp/shot" >/dev/null 2>&1 &
pid=$!
sig=$(timeout 60 head -c 8 "$tmp/shot" | od -An -c | tr -d ' ')
wait "$pid"
check "a screenshot into a pipe writes the PNG there" test "$sig" = '211PNG\r\n032\n'
check "the screenshot's pipe is still a pipe" test -p "$tmp/shot"

# The same world in two processes whose heaps are stirred differently (objects land at other addresses):
# the contacts of one step are told in the same order, so both runs write the same dump. In the fixture
# eight bins fall into a pick-up volume in one step; the volume keeps the last one it was told of.
for stir in 1 2 3; do
  HEROCITY_STIR_MEMORY=$stir "$exe" --headless --content "$fixtures" --scene ContactOrder \
    --replay "$fixtures/replays/contact_order.replay" \
    --data-dir "$tmp/stir$stir" --dump-state "$tmp/stir$stir.json" >"$tmp/stir$stir.log" 2>&1
  check "run with the heap stirred by $stir exits 0" test $? -eq 0
done
check "two processes, one dump" cmp -s "$tmp/stir1.json" "$tmp/stir2.json"
check "a third, the same" cmp -s "$tmp/stir1.json" "$tmp/stir3.json"
check "the bins were told in the order they were made" grep -q '"BeGrabable": "/BinH"' "$tmp/stir1.json"

# Odd things where the game looks for its own files: each is named in the log, its defaults are used
# and the run goes on (never hangs on a pipe, never stops on a link that leads round in a circle).
cfg="$tmp/oddcfg/herocity"
odd_run() { # description, expected in the log (grep -E)
  local what=$1 want=$2 log=$tmp/odd.log
  XDG_CONFIG_HOME="$tmp/oddcfg" timeout 60 "$exe" --headless --scene Demo --frames 3 --data-dir "$tmp/odd" >"$log" 2>&1
  check "$what: the run exits 0" test $? -eq 0
  check "$what: the log names it" grep -Eq "$want" "$log"
}
mkdir -p "$cfg"
ln -s "$cfg/ads.json" "$cfg/ads.json"
odd_run "ads.json as a link to itself" "ads.json: Too many levels of symbolic links; the default ad settings are used"
rm "$cfg/ads.json"
mkdir "$cfg/ads.json"
odd_run "ads.json as a folder" "ads.json: it is a folder.*; the default ad settings are used"
rmdir "$cfg/ads.json"
mkfifo "$cfg/ads.json"
odd_run "ads.json as a pipe" "ads.json: it is a pipe, not a regular file; the default ad settings are used"
rm "$cfg/ads.json"
ln -s /dev/null "$cfg/ads.json"
odd_run "ads.json as /dev/null" "ads.json: it is a device, not a regular file; the default ad settings are used"
rm "$cfg/ads.json"
for name in settings.json settings.json.tmp; do
  mkfifo "$cfg/$name"
  odd_run "$name as a pipe" "herocity ${HEROCITY_VERSION_RE:-.*} starts"
  check "$name as a pipe is left a pipe" test -p "$cfg/$name"
  rm "$cfg/$name"
done
mkfifo "$cfg/settings.json"
odd_run "settings.json as a pipe" "settings.json: /: cannot read .*: it is a pipe, not a regular file \(the default settings are used\)"
rm "$cfg/settings.json"
for threads in lots 4x -2 0 ""; do
  XDG_CONFIG_HOME="$tmp/oddcfg" HEROCITY_THREADS="$threads" "$exe" --headless --scene Demo --frames 3 \
    --data-dir "$tmp/odd" >"$tmp/threads.log" 2>&1
  check "HEROCITY_THREADS=\"$threads\": the run exits 0" test $? -eq 0
  if [ -n "$threads" ]; then
    check "HEROCITY_THREADS=\"$threads\" is named" grep -q "HEROCITY_THREADS=\"$threads\" is not a number of threads" "$tmp/threads.log"
  else
    check "an empty HEROCITY_THREADS says nothing" bash -c "! grep -q HEROCITY_THREADS '$tmp/threads.log'"
  fi
done

exit $fail
