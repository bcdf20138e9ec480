#!/usr/bin/env bash
# First run writes the default progress once; a second run writes nothing; a damaged
# "IS_FIRST_TIME" (2) makes the next start write the defaults again.
set -euo pipefail
tanker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/s.tks" <<'S'
frames 10
quit
S
dump() { sqlite3 "$dir/save/prefs.sqlite3" "SELECT key || '=' || value || ':' || typeof(value) FROM prefs ORDER BY key"; }
"$tanker" --headless --save-dir "$dir/save" --log "$dir/log1" --script "$dir/s.tks" >/dev/null
[ "$(grep -cx 'Init Prefs' "$dir/log1")" = 1 ] || { echo "first run: Init Prefs not logged once"; exit 1; }
expected="INTERSTITIAL_AD=0:integer
IS_FIRST_TIME=1:integer
IS_LOCKED_CAR2=1:integer
IS_LOCKED_CAR3=0:integer
IS_LOCKED_CAR4=0:integer
IS_LOCKED_CAR5=0:integer
IS_LOCKED_CAR6=0:integer
LEVEL=1:integer"
for n in 1 10 2 3 4 5 6 7 8 9; do expected+=$'\n'"LEVEL_REMAINING_TIME$n=0:integer"; done
for n in 1 10 2 3 4 5 6 7 8 9; do expected+=$'\n'"LEVEL_STARS$n=0:integer"; done
expected+=$'\nSCORES=0:integer\nTOTAL_STARS=0:integer'
[ "$(dump)" = "$expected" ] || { echo "first run values differ:"; diff <(echo "$expected") <(dump); exit 1; }
sqlite3 "$dir/save/prefs.sqlite3" "UPDATE prefs SET value = 7 WHERE key = 'LEVEL'"
before=$(sqlite3 "$dir/save/prefs.sqlite3" "PRAGMA data_version; SELECT count(*), total(value) FROM prefs")
"$tanker" --headless --save-dir "$dir/save" --log "$dir/log2" --script "$dir/s.tks" >/dev/null
! grep -qx 'Init Prefs' "$dir/log2" || { echo "second run wrote the defaults again"; exit 1; }
[ "$(sqlite3 "$dir/save/prefs.sqlite3" "SELECT value FROM prefs WHERE key='LEVEL'")" = 7 ] || { echo "second run changed LEVEL"; exit 1; }
sqlite3 "$dir/save/prefs.sqlite3" "UPDATE prefs SET value = 2 WHERE key = 'IS_FIRST_TIME'"
"$tanker" --headless --save-dir "$dir/save" --log "$dir/log3" --script "$dir/s.tks" >/dev/null
grep -qx 'Init Prefs' "$dir/log3" || { echo "IS_FIRST_TIME=2 did not rerun the defaults"; exit 1; }
[ "$(dump)" = "$expected" ] || { echo "defaults not written again"; exit 1; }
echo "first run: ok"
