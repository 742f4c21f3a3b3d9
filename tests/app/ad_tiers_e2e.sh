#!/usr/bin/env bash
# Ad tiers made to fail from the command line and from the settings, on the real binary: scripted runs
# from the boot scene, then every event of the ad gateway must show in `herocity analytics summary`.
set -u
exe=$1
fixtures=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" # no ads.json of the machine's user
. "$(dirname "$0")/../../scripts/lib/check.sh"
# "event<TAB>key" for every parameter key the summary lists under its event name.
pairs() {
  "$exe" analytics summary --data-dir "$1" | awk -F'\t' '/^  / { sub(/^  /, "", $1); print ev "\t" $1; next } { ev = $1 }'
}
run() { # data folder, options...
  local dir=$1; shift
  "$exe" --headless --replay "$fixtures/replays/menu_ads.replay" --data-dir "$dir" "$@" >"$dir.log" 2>&1
}

run "$tmp/fill"
check "run with every tier filling exits 0" test $? -eq 0
run "$tmp/cli" --ad-fail high,middle
check "run with --ad-fail high,middle exits 0" test $? -eq 0
mkdir -p "$XDG_CONFIG_HOME/herocity"
printf '{"units": {"high": {"fill": false}, "middle-rewarded": {"fill": false}, "middle-interstitial": {"fill": false}}}\n' \
  >"$XDG_CONFIG_HOME/herocity/ads.json"
run "$tmp/settings"
check "run with ads.json in the config folder exits 0" test $? -eq 0
rm "$XDG_CONFIG_HOME/herocity/ads.json"

pairs "$tmp/fill" >"$tmp/fill.txt"
pairs "$tmp/cli" >"$tmp/cli.txt"
pairs "$tmp/settings" >"$tmp/settings.txt"
has() { grep -qxF "$2" "$tmp/$1.txt"; }
# With every tier filling, the dedicated high-tier ads are shown.
for e in $'视频统计\t视频事件触发' $'视频广告事件统计\t视频事件触发' $'视频统计\t本次请求高价视频' \
         $'视频统计\t视频激励广告被加载' $'视频统计\t视频激励广告被打开' $'高价 Nelo事件统计\t[Rewarded] 加载至显示所需:' \
         $'视频统计\t激励视频被观看完毕' $'视频统计\t激励视频未被观看完毕' $'插屏统计\t插屏事件触发' \
         $'插屏统计\t本次请求高价插屏' $'插屏统计\t插屏加载' $'插屏统计\t插屏展示' \
         $'新Nelo事件统计\t[InterstitialAd]加载至显示所需: ' $'插屏统计\t观看完插屏'; do
  check "every tier filling: $e" has fill "$e"
done
# High and middle failing: both chains fall to the normal tier, whose ads are shown.
for source in cli settings; do
  for e in $'视频统计\t高价视频请求失败' $'视频统计\t本次请求中价视频' $'视频统计\t中价视频请求失败' \
           $'视频统计\t本次请求普通视频' $'新Nelo事件统计\t[Rewarded] 加载至显示所需:' $'视频统计\t激励视频被观看完毕' \
           $'插屏统计\t高价插屏请求失败' $'插屏统计\t本次请求中价插屏' $'插屏统计\t中价插屏请求失败' \
           $'插屏统计\t本次请求普通插屏' $'插屏统计\t插屏展示'; do
    check "high and middle failing ($source): $e" has $source "$e"
  done
done
check "the failing run still earns the video's reward" grep -q '"1获得签到皮肤"' <("$exe" analytics list --data-dir "$tmp/cli")

# A bad settings file named on the command line stops the run with the file and place.
printf '{"units": {"high": {"fill": "no"}}}\n' >"$tmp/bad.json"
err=$("$exe" --headless --frames 1 --data-dir "$tmp/bad" --ad-settings "$tmp/bad.json" 2>&1 >/dev/null)
check "bad --ad-settings exits 2" test $? -eq 2
check "bad --ad-settings names file and path" grep -q "bad.json: /units/high/fill: expected a boolean" <<<"$err"
err=$("$exe" --headless --frames 1 --data-dir "$tmp/bad2" --ad-fail high,,normal 2>&1 >/dev/null)
check "an empty --ad-fail unit exits 2" test $? -eq 2
exit $fail
