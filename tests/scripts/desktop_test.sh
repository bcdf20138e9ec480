#!/usr/bin/env bash
# The game as a desktop user meets it: --help explains every option of the synopsis; without a
# display a window request stops with a message and exit code 2; `cmake --install` into an
# empty folder gives a game that runs from there with the content installed beside it, a
# desktop entry and AppStream data that validate, and no content tools.
# desktop_test.sh BUILD_DIR
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
tanker=$build/tanker

help=$("$tanker" --help)
for option in $("$tanker" --bad-option 2>&1 | grep -o -- '--[a-z-]*' | sort -u); do
  [ "$option" = --bad-option ] && continue
  grep -q -- "^  $option" <<<"$help" || { echo "--help does not explain $option"; exit 1; }
done
for topic in TANKER_CONTENT .local/share/Tanker/ 'Exit codes'; do
  grep -qF -- "$topic" <<<"$help" || { echo "--help does not mention $topic"; exit 1; }
done

rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$tanker" --save-dir "$dir/save" 2>"$dir/err" >/dev/null || rc=$?
[ "$rc" = 2 ] || { echo "with no display the window request exited $rc, not 2"; exit 1; }
grep -q "no display" "$dir/err" || { echo "with no display the message was:"; cat "$dir/err"; exit 1; }

prefix=$dir/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.tankergame.Tanker
for f in bin/tanker share/tanker/content/scenes/scene0.json share/tanker/content/icons/tanker.svg \
         share/icons/hicolor/scalable/apps/$id.svg share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
if find "$prefix/share/tanker" -name '*.py' | grep -q .; then echo "content tools were installed"; exit 1; fi
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"; exit 1; }
printf 'until screen MAIN_MENU within 20\nexpect scene 1\nquit\n' > "$dir/menu.tks"
# From another folder, with nothing pointing at the content: it is found beside the binary.
(cd / && env -u TANKER_CONTENT "$prefix/bin/tanker" --headless --save-dir "$dir/save" --script "$dir/menu.tks" >/dev/null)
