#!/usr/bin/env bash
# Runs one scripted play of the game in a fresh save folder: run_script.sh TANKER SCRIPT [ARGS...]
set -euo pipefail
tanker=$1; script=$2; shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$tanker" --headless --save-dir "$dir/save" --log "$dir/log.txt" --script "$script" "$@"
