#!/usr/bin/env bash
# Renews the README's screenshots of the splash, the menu screens and the driving HUD
# (docs/screenshots/), at 1280x720 and 1920x1080, rendered offscreen; at 2400x1080 (a 20:9
# phone) and 2048x1536 (a 4:3 tablet) the main menu, the truck and level selections and the HUD;
# in a 1080x1920 window (letterboxed: the 4:3 screen between two bars) the main menu and the HUD.
#   tools/screenshots.sh [BUILD_DIR]      (default: build)
# First the autopilot delivers level 1 headless, so the menus show some progress.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tanker=$build/tanker
out=$root/docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
mkdir -p "$out"

printf 'wait 0.5\nquit\n' > "$work/first_run.tks"
printf 'until screen LEVEL_COMPLETE within 400\nwait 0.5\nquit\n' > "$work/progress.tks"
SDL_VIDEODRIVER=dummy "$tanker" --headless --save-dir "$work/save" --script "$work/first_run.tks" > /dev/null
SDL_VIDEODRIVER=dummy "$tanker" --headless --save-dir "$work/save" --scene 2 --autopilot --set start.level=1 \
  --script "$work/progress.tks" > /dev/null

for size in 1280x720 1920x1080 2400x1080 2048x1536 1080x1920; do
  dir=$out/$size
  mkdir -p "$dir"
  cat > "$work/splash.tks" <<TKS
wait 1.8
screenshot $dir/splash.png
quit
TKS
  cat > "$work/menus.tks" <<TKS
until screen MAIN_MENU within 10
wait 1.5
screenshot $dir/main_menu.png
press MainMenu.OnSettingsButton
wait 0.3
screenshot $dir/settings.png
press MainMenu.OnSettingsButton
press MainMenu.OnRateUsButton
wait 0.3
press RateUS.Rate4
wait 0.2
screenshot $dir/rate_us.png
wait 2
press MainMenu.OnPlayButton
wait 0.5
dismiss
wait 1
screenshot $dir/truck_selection.png
press SelectionMenu.OnNavigateNextButton
press SelectionMenu.OnNavigateNextButton
press SelectionMenu.OnNavigateNextButton
wait 1
screenshot $dir/truck_locked.png
press SelectionMenu.OnNavigatePreviousButton
press SelectionMenu.OnNavigatePreviousButton
press SelectionMenu.OnNavigatePreviousButton
press SelectionMenu.OnPlayButton
wait 0.8
screenshot $dir/mode_selection.png
press ModeSelection.OnMissionButton
wait 0.8
screenshot $dir/level_selection.png
press LevelSelection.OnLevelButton 2
frames 4
screenshot $dir/loading.png
until screen GAME_PLAY within 20
wait 3
screenshot $dir/hud.png
quit
TKS
  rm -rf "$work/run" && cp -r "$work/save" "$work/run"
  SDL_VIDEODRIVER=offscreen "$tanker" --offscreen --size "$size" --save-dir "$work/run" --scene 0 --script "$work/splash.tks" > /dev/null
  SDL_VIDEODRIVER=offscreen "$tanker" --offscreen --size "$size" --save-dir "$work/run" --script "$work/menus.tks" > /dev/null
  case $size in
    2400x1080|2048x1536) (cd "$dir" && rm -f splash.png settings.png rate_us.png truck_locked.png mode_selection.png loading.png) ;;
    1080x1920) (cd "$dir" && rm -f splash.png settings.png rate_us.png truck_selection.png truck_locked.png mode_selection.png \
                  level_selection.png loading.png) ;;
  esac
  echo "screenshots: $dir"
done

# The world (scene 93, no mission) from fixed viewpoints, and the five trucks in the showroom with
# their bars, at 1280x720 and 2400x1080 (docs/screenshots/world/SIZE/).
views=(
  "town_centre|-40 32 -80|5 0 10|0.5"
  "crossing|16 7 -30|0 2 -4|9"
  "station_100m|0 6 -128|0 3 -28|0.5"
  "depot|400 14 215|455 4 256|0.5"
  "bridge|-318 14 -48|-352 3 6|0.5"
  "hill|338 5 18|396 6 112|0.5"
)
for size in 1280x720 2400x1080; do
  dir=$out/world/$size
  mkdir -p "$dir"
  for v in "${views[@]}"; do
    IFS='|' read -r name from to settle <<< "$v"
    printf 'wait %s\nscreenshot %s/%s.png\nquit\n' "$settle" "$dir" "$name" > "$work/view.tks"
    SDL_VIDEODRIVER=offscreen "$tanker" --offscreen --size "$size" --save-dir "$work/views" --scene 93 \
      --set "view.from=$from" --set "view.to=$to" --script "$work/view.tks" > /dev/null
  done
  {
    printf 'until screen MAIN_MENU within 10\nwait 1\npress MainMenu.OnPlayButton\nwait 0.5\ndismiss\nwait 1\n'
    for n in 1 2 3 4 5; do
      [ "$n" -gt 1 ] && printf 'press SelectionMenu.OnNavigateNextButton\nwait 1\n'
      printf 'screenshot %s/truck%d.png\n' "$dir" "$n"
    done
    printf 'quit\n'
  } > "$work/trucks.tks"
  rm -rf "$work/run" && cp -r "$work/save" "$work/run"
  SDL_VIDEODRIVER=offscreen "$tanker" --offscreen --size "$size" --save-dir "$work/run" --script "$work/trucks.tks" > /dev/null
  echo "screenshots: $dir"
done

# Driving level 1 with the autopilot: through the town, then filling up at the station.
for size in 1280x720 2400x1080; do
  dir=$out/world/$size
  printf 'until screen GAME_PLAY within 5\nwait 4\nscreenshot %s/driving.png\nwait 6\nscreenshot %s/filling.png\nquit\n' "$dir" "$dir" > "$work/drive.tks"
  rm -rf "$work/run" && cp -r "$work/save" "$work/run"
  SDL_VIDEODRIVER=offscreen "$tanker" --offscreen --size "$size" --save-dir "$work/run" --scene 2 --autopilot \
    --set start.level=1 --script "$work/drive.tks" > /dev/null
done
