#!/usr/bin/env bash
# The save under the conditions players meet: a full disk during a level completion, a save held
# by another program at start-up (WAL and rollback journal), a read-only save folder, and stored
# values out of range. Needs root and tmpfs mounts; exits 77 (skipped) without them.
#   save_conditions_test.sh TANKER [LEVEL_SCRIPT]
set -uo pipefail
tanker=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
mnt=$work/mnt
mkdir -p "$mnt"
cleanup() { mountpoint -q "$mnt" && umount "$mnt"; rm -rf "$work"; }
trap cleanup EXIT
mount -t tmpfs -o size=1m tmpfs "$mnt" 2>/dev/null || { echo "skipped: cannot mount a tmpfs (needs root)"; exit 77; }
fails=0
fail() { echo "FAIL: $*"; fails=1; }
rows() { sqlite3 "$1/prefs.sqlite3" "SELECT key || '=' || quote(value) FROM prefs ORDER BY key"; }
asides() { find "$1" -name 'prefs.sqlite3.corrupt-*' | wc -l; }
level() { # level SAVE LOG N [more arguments]: drives level N to completion
    local save=$1 log=$2 n=$3; shift 3
    "$tanker" --headless --save-dir "$save" --log "$log" --scene 2 --autopilot --set start.level="$n" \
        --script "$here/level.tks" "$@" >/dev/null 2>&1
}
# Waits (up to 60 s) until FILE has a line holding TEXT.
await() { for _ in $(seq 6000); do grep -qF -- "$2" "$1" 2>/dev/null && return 0; sleep 0.01; done; return 1; }

# ---- A full disk during a level completion ------------------------------------------------
save=$mnt/save
level "$save" "$work/fill0.log" 1 || fail "level 1 on the tmpfs"
before=$(rows "$save")
cat > "$work/full.tks" <<'S'
until screen GAME_PLAY within 5
until screen LEVEL_COMPLETE within 400
frames 2
expect active SaveNotice/Notice true
press LevelComplete.OnNextButton
until screen GAME_PLAY within 10
until screen LEVEL_COMPLETE within 400
frames 2
expect active SaveNotice/Notice false
expect pref LEVEL 4
S
# Small frames make the drive last a few seconds of wall time, ample for the fill to land first.
"$tanker" --headless --dt 0.008 --save-dir "$save" --log "$work/full.log" --scene 2 --autopilot --set start.level=2 \
    --script "$work/full.tks" >"$work/full.out" 2>&1 &
game=$!
# The drive has begun once the driving scene's screen manager exists: the disk is filled then,
# while the game is held still, and freed again once the completion has failed to save.
await "$work/full.log" "Singelton Created" || fail "the drive did not start"
kill -STOP $game
dd if=/dev/zero of="$mnt/fill" bs=4k 2>/dev/null
free=$(df --output=avail -B1 "$mnt" | tail -1 | tr -d ' ')
kill -CONT $game
await "$work/full.log" "Saving progress to $save/prefs.sqlite3 failed" || fail "no failed save logged"
kill -STOP $game
during=$(rows "$save"); corrupt=$(asides "$save")
rm -f "$mnt/fill"
kill -CONT $game
wait $game; rc=$?
reason=$(grep -F "Saving progress to $save/prefs.sqlite3 failed" "$work/full.log" | head -1)
echo "full disk: $free bytes free during the completion; logged: $reason"
echo "full disk: file unchanged while full: $([ "$during" = "$before" ] && echo yes || echo NO); moved aside: $corrupt; the run: exit $rc"
grep -F "Progress is saved again" "$work/full.log" | head -1 | sed 's/^/full disk: after space returned: /'
[ "$during" = "$before" ] || fail "the save changed while the disk was full"
[ "$corrupt" = 0 ] || fail "a full disk moved the save aside"
[ $rc = 0 ] || { fail "the full-disk run: exit $rc"; cat "$work/full.out"; }
after=$(rows "$save")
grep -qx "LEVEL=4" <<<"$after" && grep -qx "LEVEL_STARS1=$(grep '^LEVEL_STARS1=' <<<"$before" | cut -d= -f2)" <<<"$after" ||
    fail "progress after space returned: $after"

# ---- A save held by another program at start-up ---------------------------------------------
for journal in wal delete; do
    s=$work/lock-$journal
    cp -r "$save" "$s"; rm -f "$s"/prefs.sqlite3.bak
    sqlite3 "$s/prefs.sqlite3" "PRAGMA journal_mode=$journal" >/dev/null
    want=$(rows "$s")
    # WAL lets readers in unless the holder takes the file for itself.
    mode=(); [ $journal = wal ] && mode=("PRAGMA locking_mode=EXCLUSIVE")
    # The holder takes the lock before the game starts and keeps it until the game has said it
    # waits (or has ended without saying so), however slowly either of them runs.
    held=$work/held-$journal; free=$work/free-$journal
    sqlite3 "$s/prefs.sqlite3" "${mode[@]}" "BEGIN EXCLUSIVE" "UPDATE prefs SET value = value" \
        ".shell touch '$held'; while [ ! -e '$free' ]; do sleep 0.01; done" "COMMIT" >/dev/null &
    holder=$!
    while [ ! -e "$held" ] && kill -0 $holder 2>/dev/null; do sleep 0.01; done
    [ -e "$held" ] || fail "the holder ($journal) did not take the lock"
    printf 'until screen MAIN_MENU within 10\nwait 0.5\nexpect text Canvas/MainMenu/TopBar/Career/Value pref LEVEL\nexpect active SaveNotice/Notice false\nquit\n' > "$work/lock.tks"
    start=$(date +%s%N)
    "$tanker" --headless --save-dir "$s" --log "$work/lock-$journal.log" --scene 1 --script "$work/lock.tks" >/dev/null 2>&1 &
    game=$!
    until grep -qF "in use by another program" "$work/lock-$journal.log" 2>/dev/null || ! kill -0 $game 2>/dev/null; do sleep 0.01; done
    touch "$free"
    wait $game; rc=$?
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    wait $holder
    echo "locked ($journal journal): start-up took ${took} ms; exit $rc; moved aside: $(asides "$s"); $(grep -F 'in use by another program' "$work/lock-$journal.log" | head -1 | sed 's|.*prefs.sqlite3 ||')"
    [ $rc = 0 ] || fail "locked save ($journal): exit $rc"
    [ "$(asides "$s")" = 0 ] || fail "a locked save ($journal) was moved aside"
    [ "$(rows "$s")" = "$want" ] || fail "a locked save ($journal) changed"
    grep -qF "in use by another program" "$work/lock-$journal.log" || fail "the wait ($journal) was not logged"
done

# ---- A read-only save folder -------------------------------------------------------------
mount -o remount,ro "$mnt"
printf 'until screen MAIN_MENU within 10\nwait 0.5\nexpect text Canvas/MainMenu/TopBar/Career/Value "4"\nexpect active SaveNotice/Notice true\nquit\n' > "$work/ro.tks"
"$tanker" --headless --save-dir "$save" --log "$work/ro.log" --scene 1 --script "$work/ro.tks" >"$work/ro.out" 2>&1; rc=$?
echo "read-only folder: exit $rc; logged: $(grep -F 'cannot be written' "$work/ro.log" | head -1)"
[ $rc = 0 ] || { fail "read-only folder: exit $rc"; cat "$work/ro.out"; }
grep -qF "Read-only file system" "$work/ro.log" || fail "the read-only folder's reason is not logged"
grep -qF "damaged" "$work/ro.log" && fail "a read-only save was called damaged"
mount -o remount,rw "$mnt"

# ---- Stored values out of range ------------------------------------------------------------
for value in "'abc'" 0 -5 3.7 NULL 9999999999; do
    s=$work/values; rm -rf "$s"; mkdir -p "$s"
    # A table that allows NULL, so that value can be stored too.
    sqlite3 "$s/prefs.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);
        INSERT INTO prefs VALUES('IS_FIRST_TIME', 1), ('IS_LOCKED_CAR2', 1), ('LEVEL', $value),
        ('LEVEL_STARS1', 999), ('LEVEL_REMAINING_TIME1', 2147483647), ('LEVEL_STARS2', 2147483647),
        ('LEVEL_REMAINING_TIME2', 999), ('TOTAL_STARS', 2147483647), ('SCORES', 2147483647)"
    cat > "$work/values.tks" <<'S'
until screen MAIN_MENU within 10
wait 0.5
press MainMenu.OnPlayButton
wait 0.5
dismiss
press SelectionMenu.OnPlayButton
press ModeSelection.OnMissionButton
expect active Canvas/LevelSelection/Grid/Level1/Lock false
press LevelSelection.OnLevelButton 1
until screen GAME_PLAY within 5
autopilot on
until screen LEVEL_COMPLETE within 400
frames 2
quit
S
    start=$(date +%s%N)
    timeout 120 "$tanker" --headless --save-dir "$s" --log "$work/values.log" --scene 1 --script "$work/values.tks" >"$work/values.out" 2>&1; rc=$?
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    total=$(sqlite3 "$s/prefs.sqlite3" "SELECT value FROM prefs WHERE key = 'TOTAL_STARS'")
    repairs=$(grep -c '^Saved .* read as ' "$work/values.log")
    twice=$(grep '^Saved .* read as ' "$work/values.log" | sort | uniq -d | wc -l)
    echo "LEVEL = $value: level 1 played and completed in ${took} ms, exit $rc; TOTAL_STARS $total; $repairs repairs logged, $twice logged twice"
    [ $rc = 0 ] || { fail "LEVEL = $value: exit $rc"; cat "$work/values.out"; }
    [ "$total" -ge 0 ] && [ "$total" -le 30 ] || fail "LEVEL = $value: TOTAL_STARS $total"
    [ "$twice" = 0 ] || fail "LEVEL = $value: a repair was logged twice"
    rm -f "$work/values.log"
done
exit $fails
