#!/usr/bin/env bash
# A copy of the content with one generated file changed and one removed: the check must fail and
# name both.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/content" "$work/content"
printf '{}\n' > "$work/content/prefabs/levels/level4.json"
rm "$work/content/prefabs/world/traffic_level2.json"
if python3 "$root/tools/build_world.py" --check "$work/content" > "$work/out.txt"; then
  echo "the check passed on stale content"; cat "$work/out.txt"; exit 1
fi
grep -q 'prefabs/levels/level4.json: differs' "$work/out.txt" || { echo "level4.json not named"; cat "$work/out.txt"; exit 1; }
grep -q 'prefabs/world/traffic_level2.json: differs' "$work/out.txt" || { echo "traffic_level2.json not named"; cat "$work/out.txt"; exit 1; }
grep -q '^2 of ' "$work/out.txt" || { echo "expected exactly two stale files"; cat "$work/out.txt"; exit 1; }
