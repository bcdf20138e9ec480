#!/usr/bin/env bash
# On a 20:9 phone (2400x1080) the main menu's EXIT lies clear of the bottom banner: clicking it
# quits the game (exit 0 with script lines still to run) and no banner click is logged. The same
# in a 1080x1920 window, whose screen is the 4:3 area between two bars: the click comes in
# window pixels and lands on EXIT all the same.
#   click_exit_test.sh TANKER [WxH]     (default 2400x1080)
set -euo pipefail
tanker=$1
size=${2:-2400x1080}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/s.tks" <<'S'
until screen MAIN_MENU within 20
wait 4
dismiss
click Canvas/MainMenu/Exit
frames 30
expect scene 99
S
"$tanker" --headless --size "$size" --save-dir "$dir/save" --log "$dir/log" --script "$dir/s.tks" >/dev/null
grep -qx 'Banner loaded' "$dir/log" || { echo "no banner was up"; exit 1; }
if grep -qx 'Banner clicked.' "$dir/log"; then echo "the click reached the banner"; exit 1; fi
echo "EXIT quit the game at $size; no banner click"
