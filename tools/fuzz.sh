#!/usr/bin/env bash
# Fuzzes the script reader, the scene and prefab loader and the save reader with libFuzzer:
#   tools/fuzz.sh [SECONDS per target (default 60)] [target...]   (targets: script scene save)
# Builds build-fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs each
# target from its seeds (tests/fuzz/seeds/<target>) for the given time, and prints the runs,
# the corpus size and the failures. An input that makes a target fail (crash, sanitizer report,
# timeout, out of memory) is copied to tests/fuzz/regressions/<target>/, where every build's
# CTest runs it from then on; fix the fault, then commit the input with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script scene save)
[ -f /work/ccache.env ] && . /work/ccache.env
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANKER_FUZZ=ON \
  -DTANKER_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "${FUZZ_JOBS:-4}" --target "${targets[@]/#/fuzz_}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The targets write their input to files; on a memory file system a sync costs nothing.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t artifacts=build-fuzz/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  log=build-fuzz/fuzz-$t.log
  rc=0
  build-fuzz/tests/fuzz/fuzz_$t "$corpus" tests/fuzz/seeds/$t -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || rc=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log" | tail -1)
  found=$(find "$artifacts" -type f | wc -l)
  echo "fuzz $t: ${seconds} s, ${runs:-?} runs, $(find "$corpus" -type f | wc -l) inputs in the corpus, $found failing inputs (exit $rc)"
  if [ "$found" -gt 0 ] || [ "$rc" -ne 0 ]; then
    status=1
    mkdir -p tests/fuzz/regressions/$t
    find "$artifacts" -type f -exec cp {} tests/fuzz/regressions/$t/ \;
    echo "  kept in tests/fuzz/regressions/$t/; the report is in $log"
  fi
done
exit $status
