#!/usr/bin/env bash
# cmake --install into a scratch prefix; the installed game runs from another folder on its installed
# content, and its log starts with the line naming the version and the options.
set -u
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/../../scripts/lib/check.sh"
cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1
check "install succeeds" test $? -eq 0
check "the executable" test -x "$tmp/prefix/bin/herocity"
check "the content" test -f "$tmp/prefix/share/herocity/content/scenes/Boot.json"
check "the string tables" test -f "$tmp/prefix/share/herocity/content/strings/en.json"
check "a desktop entry" grep -q '^Exec=herocity' "$tmp/prefix/share/applications/herocity.desktop"
check "an icon" test -s "$tmp/prefix/share/icons/hicolor/256x256/apps/herocity.png"
mkdir -p "$tmp/elsewhere"
(cd "$tmp/elsewhere" && XDG_CONFIG_HOME="$tmp/config" "$tmp/prefix/bin/herocity" --headless --seconds 6 \
   --data-dir "$tmp/data" --dump-state "$tmp/state.json" >"$tmp/run.log" 2>&1)
check "the installed game runs from another folder" test $? -eq 0
check "to the menu" grep -q '"scene": "ManueScence"' "$tmp/state.json"
check "on its installed content" grep -q "content $tmp/prefix/share/herocity/content" "$tmp/data/logs/herocity.log"
check "the log's first line names the version and the options" \
  bash -c "head -1 '$tmp/data/logs/herocity.log' | grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:.]+ \[info\] herocity [0-9.]+ starts: herocity --headless --seconds 6'"
check "a headless run writes no settings" test ! -e "$tmp/config/herocity/settings.json"
exit $fail
