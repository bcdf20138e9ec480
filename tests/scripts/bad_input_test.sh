#!/usr/bin/env bash
# Bad command lines, scripts and content files stop with exit code 2 and a message naming the place.
set -uo pipefail
tanker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fails=0
expect() { # expect CODE PATTERN -- command...
    local code=$1 pattern=$2; shift 3
    local out; out=$("$@" 2>&1); local rc=$?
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
exit $fails
