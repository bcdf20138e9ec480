#!/usr/bin/env bash
# Counts the full-screen adverts of three scripted runs (headless): a pause every 5 s for
# 3 minutes of driving, 20 main-menu/showroom round trips, ten levels with the next-level
# button. Usage: bench/ads/count_adverts.sh BUILD_DIR [--set ads.minInterstitialGap=N]
set -euo pipefail
build=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
run() {
    local name=$1; shift
    local dir; dir=$(mktemp -d)
    "$build/tanker" --headless --save-dir "$dir/save" --log "$dir/log.txt" --script "$here/$name.tks" "$@" >/dev/null
    local shown most
    shown=$(grep -c '^House advert opened: .* interstitial' "$dir/log.txt" || true)
    most=$(grep -o '([0-9]* on screen)' "$dir/log.txt" | tr -dc '0-9\n' | sort -n | tail -1)
    printf '%-22s interstitials shown: %3s   most on screen at once: %s\n' "$name" "$shown" "${most:-0}"
    rm -rf "$dir"
}
run pause_every_5s --scene 2 --set start.mode=FREE_RIDE "$@"
run showroom_round_trips "$@"
run ten_levels --scene 2 --autopilot --set start.level=1 "$@"
