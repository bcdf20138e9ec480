#!/usr/bin/env bash
# The game drawn offscreen through OpenGL ES 3.0 (--gles), as phones and the browser draw it:
# the context is an ES one, and the menu and the driving scene come out as real pictures.
set -uo pipefail
tanker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen
fails=0
printf 'until screen MAIN_MENU within 10\nwait 1\nscreenshot %s/menu.png\nquit\n' "$dir" > "$dir/menu.tks"
printf 'wait 3\nscreenshot %s/drive.png\nquit\n' "$dir" > "$dir/drive.tks"
run() { # run NAME ARGS...
    local name=$1; shift
    local rc=0
    "$tanker" --offscreen --gles --size 640x360 --save-dir "$dir/save" --log "$dir/$name.log" "$@" >"$dir/$name.out" 2>&1 || rc=$?
    if [ "$rc" != 0 ]; then echo "FAIL: $name exited with $rc: $(cat "$dir/$name.out")"; fails=1; return; fi
    if ! grep -q '^Drawing with OpenGL ES 3\.' "$dir/$name.log"; then
        echo "FAIL: $name did not draw with OpenGL ES 3: $(grep '^Drawing' "$dir/$name.log")"; fails=1
    fi
    # A blank or single-colour frame packs into a few kilobytes; a drawn scene does not.
    local size; size=$(stat -c %s "$dir/$name.png" 2>/dev/null || echo 0)
    if [ "$size" -lt 30000 ]; then echo "FAIL: $name.png is $size bytes: nothing drawn"; fails=1; fi
}
run menu --scene 1 --script "$dir/menu.tks"
run drive --scene 2 --set start.level=1 --script "$dir/drive.tks"
exit $fails
