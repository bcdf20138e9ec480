#!/usr/bin/env bash
# Records what a player hears through SDL's disk audio driver (the mixer's own output, 44.1 kHz
# 16-bit stereo) and prints its peak and RMS in dBFS and how many samples pass -1 dBFS:
#   - level 1 on the autopilot for a minute: the road music, the engine, the stop at the pump,
#     the fill, the chime at full, the drop and the level-complete stars;
#   - a minute of free ride at the keys: the horn, a flick left and right at 50 km/h, a full stop
#     and reversing, a hurdle knocked aside, across the grass, the horn, a handbrake turn, a stop.
#   tools/record_mix.sh [BUILD_DIR]      (default: build)
# The game runs with a window on SDL's offscreen video driver (sound opens only with a window),
# in real time, so each run takes a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'until screen GAME_PLAY within 5\ndismiss\nwait 60\nquit\n' > "$work/level1.tks"
cat > "$work/free_ride.tks" <<'TKS'
until screen GAME_PLAY within 5
dismiss
key down H
wait 0.6
key up H
key down Up
wait 9
key down Left
wait 0.45
key up Left
key down Right
wait 0.55
key up Right
key up Up
key down Down
wait 9
key up Down
wait 1
key down Up
wait 3.4
key down Right
wait 1.6
key up Right
wait 2.5
key up Up
key down Down
wait 4
key up Down
key down Left
wait 1
key down Up
wait 2
key up Left
wait 5
key down H
wait 1
key up H
key down Left
key down Space
wait 1.5
key up Space
key up Left
wait 11
key up Up
key down Down
wait 5
key up Down
wait 2
quit
TKS

record() { # name, extra arguments
  local name=$1; shift
  rm -rf "$work/save"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$name.raw" SDL_VIDEODRIVER=offscreen \
    "$build/tanker" --size 640x360 --save-dir "$work/save" --scene 2 "$@" --script "$work/$name.tks" > /dev/null 2>&1
  python3 - "$work/$name.raw" "$name" <<'PY'
import array, math, sys
a = array.array('h')
with open(sys.argv[1], 'rb') as f:
    a.frombytes(f.read())
db = lambda v: 20 * math.log10(v / 32768) if v > 0 else float('-inf')
peak = max(map(abs, a), default=0)
rms = math.sqrt(sum(x * x for x in a) / max(len(a), 1))
over = sum(1 for x in a if abs(x) >= 0.891 * 32768)
window = 44100 * 2 * 5
loudest = max((math.sqrt(sum(x * x for x in a[i:i + window]) / len(a[i:i + window])), i) for i in range(0, len(a), window))
print(f"{sys.argv[2]}: {len(a) / 88200:.1f} s, peak {db(peak):.2f} dBFS, RMS {db(rms):.2f} dBFS, "
      f"{over} samples at -1 dBFS or above; loudest 5 s (from {loudest[1] // 88200} s) RMS {db(loudest[0]):.2f} dBFS")
PY
}
record level1 --autopilot --set start.level=1
record free_ride --set start.mode=FREE_RIDE
