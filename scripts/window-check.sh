#!/usr/bin/env bash
# The settings screen in a real window (Xvfb, not headless), then a restart: the music's mixer volume
# goes down, the language switches and back, and punch rebound to U punches after the restart.
#   scripts/window-check.sh [build/release/app/herocity]
set -u
cd "$(dirname "$0")/.."
exe=${1:-build/release/app/herocity}
command -v xvfb-run >/dev/null || { echo "window-check: xvfb-run is not installed"; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. scripts/lib/check.sh
export XDG_CONFIG_HOME="$tmp/config" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_VIDEODRIVER
for r in settings punch; do sed "s|OUT|$tmp|" "scripts/window/$r.replay" > "$tmp/$r.replay"; done
timeout 120 xvfb-run -a "$exe" --replay "$tmp/settings.replay" --data-dir "$tmp/data1" >"$tmp/run1.log" 2>&1
check "the window run ends well" test $? -eq 0
check "the music's mixer volume went down" grep -q "volumes: music 80%.*mixer:.*Menu_BG" "$tmp/run1.log"
check "the menu in the other language" test -s "$tmp/menu-other-language.png"
check "the settings are stored" grep -q '"music": 0.8' "$tmp/config/herocity/settings.json"
check "punch is on U" grep -q '"key": "u"' "$tmp/config/herocity/bindings.json"
timeout 120 xvfb-run -a "$exe" --replay "$tmp/punch.replay" --data-dir "$tmp/data2" >"$tmp/run2.log" 2>&1
check "the second run ends well" test $? -eq 0
anim() { python3 -c "import json,sys;d=json.load(open(sys.argv[1]));print([c['fields']['animIndex'] for o in d['objects'] if o['path']=='/Player' for c in o['components'] if c['type'].endswith('AnimCtrl')][0])" "$1"; }
check "J punches no more" test "$(anim "$tmp/after-j.json")" = 0
check "U punches" test "$(anim "$tmp/after-u.json")" != 0
exit $fail
