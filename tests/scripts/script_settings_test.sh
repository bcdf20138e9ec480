#!/usr/bin/env bash
# ${KEY} in a script stands for a setting's value: it is put in before the run, and a setting
# that is not there, or a ${ left open, stops the game with exit code 2 naming the line.
set -euo pipefail
tanker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# script line | extra arguments | exit code | part of the message
cases=(
  'expect scene ${first}|--set first=0|0|'
  'expect scene ${first}|--set first=2|1|expected scene 2, found scene 0'
  'expect text No/${first}${second} "x"|--set first=A --set second=B|1|No/AB'
  'expect scene ${missing}||2|s.tks:2: no setting "missing" for ${missing}'
  'expect scene ${first|--set first=0|2|s.tks:2: ${ without its closing }'
)
for c in "${cases[@]}"; do
  IFS='|' read -r line args want message <<<"$c"
  printf 'frames 1\n%s\nquit\n' "$line" > "$dir/s.tks"
  rc=0
  # shellcheck disable=SC2086
  "$tanker" --headless --save-dir "$dir/save" --script "$dir/s.tks" $args >/dev/null 2>"$dir/err" || rc=$?
  [ "$rc" = "$want" ] || { echo "$line: exit $rc, not $want"; cat "$dir/err"; exit 1; }
  [ -z "$message" ] || grep -qF -- "$message" "$dir/err" || { echo "$line: message was:"; cat "$dir/err"; exit 1; }
done
