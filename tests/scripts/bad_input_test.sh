#!/usr/bin/env bash
# Bad command lines, scripts and content files stop with exit code 2 and a message naming the place.
set -uo pipefail
tanker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fails=0
expect() { # expect CODE PATTERN -- command...
    local code=$1 pattern=$2; shift 3
    local out; out=$(timeout 60 "$@" 2>&1 | tr -d '\0'); local rc=${PIPESTATUS[0]}
    if [ "$rc" != "$code" ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL: $* -> rc $rc (want $code), output: $out (want: $pattern)"; fails=1
    fi
}
expect 2 'unknown option "--bogus"' -- "$tanker" --bogus
expect 2 '--size expects' -- "$tanker" --headless --size 10
expect 2 '--ads expects fill or nofill' -- "$tanker" --headless --ads maybe
printf 'frames 1\nfly away\n' > "$dir/bad.tks"
expect 2 "$dir/bad.tks:2: unknown command \"fly\"" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/bad.tks"
printf 'expect screen NOWHERE\n' > "$dir/bad2.tks"
expect 2 "$dir/bad2.tks:1: expected: expect screen NAME" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/bad2.tks"
printf 'frames 3\nexpect scene 5\n' > "$dir/fail.tks"
expect 1 "$dir/fail.tks:2: expected scene 5, found scene 0" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/fail.tks"
# Broken content: a copy of the content folder with one damaged scene at a time.
for case in unknown_component bad_field broken_reference; do
    rm -rf "$dir/content"; cp -r "$(dirname "$0")/../../content" "$dir/content"
    case $case in
    unknown_component) echo '{"objects":[{"name":"Root","children":[{"name":"Thing","components":[{"type":"NoSuchThing"}]}]}]}' > "$dir/content/scenes/scene0.json"
        want='scenes/scene0.json: Root/Thing/components[0].type: unknown component type "NoSuchThing"';;
    bad_field) echo '{"objects":[{"name":"GM","components":[{"type":"GameManager","fields":{"currentLevel":"three"}}]}]}' > "$dir/content/scenes/scene0.json"
        want='scenes/scene0.json: GM/components[0](GameManager).fields.currentLevel: expected an integer';;
    broken_reference) echo '{"objects":[{"name":"UI","components":[{"type":"UIManager","fields":{"UI_LIST":["Canvas/Missing"]}}]}]}' > "$dir/content/scenes/scene0.json"
        want='scenes/scene0.json: UI/components[0](UIManager).fields.UI_LIST: broken reference: no object at "Canvas/Missing"';;
    esac
    expect 2 "$want" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/fail.tks"
done
printf '{"objects": [ {"name": "A",, } ]}' > "$dir/content/scenes/scene0.json"
expect 2 'scenes/scene0.json:1:' -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s"

# Script lines whose numbers are out of range or not numbers, and scripts that are not files.
while IFS='|' read -r line want; do
    printf '%s\n' "$line" > "$dir/n.tks"
    expect 2 "$dir/n.tks:1: $want" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/n.tks"
done <<'CASES'
tap 1e39 5|expected: tap X Y, in pixels from 0 to 16384
tap nan 5|expected: tap X Y
press MainMenu.OnPlayButton 99999999999|the argument of press must be an integer of 32 bits
expect scene 99999999999|expected: expect scene N, with N from 0 to 999
expect pref LEVEL 99999999999999999999|expected: expect pref KEY VALUE
until screen MAIN_MENU within 1e39|within expects seconds: 0, or 0.001 to 3600, found "1e39"
until log "x" within 1e-60|within expects seconds: 0, or 0.001 to 3600, found "1e-60"
frames 99999999999999|expected: frames N, with N from 0 to 216000
frames 1.5|expected: frames N
wait -1|expected: wait SECONDS
CASES
printf 'frames 1\nfr\0ames 2\n' > "$dir/nul.tks"
expect 2 "$dir/nul.tks:2: holds a NUL byte" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/nul.tks"
head -c 5000 /dev/zero | tr '\0' 'x' > "$dir/long.tks"
expect 2 "$dir/long.tks:1: longer than 4096 characters" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir/long.tks"
expect 2 "$dir: is a folder, not a script" -- "$tanker" --headless --save-dir "$dir/s" --script "$dir"
expect 2 "/dev/zero: longer than 1 MB, not a script" -- "$tanker" --headless --save-dir "$dir/s" --script /dev/zero

# Command-line values: checked before anything starts.
expect 2 '--set start.level expects a whole number from 1 to 10, not "1abc"' -- "$tanker" --headless --set start.level=1abc
expect 2 '--set start.level expects a whole number from 1 to 10, not "99"' -- "$tanker" --headless --scene 2 --set start.level=99
expect 2 '--set start.mode expects LEVELS or FREE_RIDE, not "x"' -- "$tanker" --headless --set start.mode=x
expect 2 '--save-dir needs a folder, not an empty name' -- "$tanker" --headless --save-dir ""
expect 2 '--script needs a file, not an empty name' -- "$tanker" --headless --script ""

# Content values a loader must refuse with the place, never abort on.
content() { rm -rf "$dir/content"; cp -r "$(dirname "$0")/../../content" "$dir/content"; }
printf 'frames 3\nquit\n' > "$dir/ok.tks"
content
sed -i 's/"sortingOrder": 950/"sortingOrder": 1e999/' "$dir/content/prefabs/save_notice.json"
expect 2 "prefabs/save_notice.json:" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/ok.tks"
expect 2 "not valid JSON (number overflow parsing '1e999')" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/ok.tks"
content
sed -i 's/"sortingOrder": 950/"sortingOrder": 99999999999/' "$dir/content/prefabs/save_notice.json"
expect 2 "fields.sortingOrder: expected an integer from -2147483648 to 2147483647" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/ok.tks"
content
sed -i 's/"cornerRadius": 8/"cornerRadius": 1e300/' "$dir/content/prefabs/save_notice.json"
expect 2 "fields.cornerRadius: expected a number a float can hold (within 3.4e38)" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/ok.tks"
content
sed -i 's/"type": "SaveNotice"/"type": "Save\\u0000Notice"/' "$dir/content/prefabs/save_notice.json"
expect 2 'unknown component type "Save\0Notice"' -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --script "$dir/ok.tks"
content
echo '{"points": [[0, 0, 0], [0, 100000, 50], [0, 0, 100]], "width": 10}' > "$dir/content/prefabs/driving_world/roads/ns.json"
expect 2 "roads/ns.json: points[1]: each coordinate must be within 5000 m of the origin" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --scene 2 --script "$dir/ok.tks"
# A level's time beyond a day: refused at load, before a countdown of it could tick.
content
sed -i 's/"LevelTime": 100/"LevelTime": 1e30/' "$dir/content/prefabs/levels/level1.json"
printf 'wait 3\nquit\n' > "$dir/drive.tks"
expect 2 "prefabs/levels/level1.json: Level1/components[0](Level).fields.LevelTime: expected a number from 0 to 86400" -- env TANKER_CONTENT="$dir/content" "$tanker" --headless --save-dir "$dir/s" --scene 2 --set start.level=1 --script "$dir/drive.tks"
exit $fails
