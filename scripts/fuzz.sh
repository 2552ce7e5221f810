#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each of them for a while,
# all at once, starting from its seeds in fuzz/seeds/<target>. Fails when any
# target finds a crash, a sanitizer report, a broken check, a hang or a leak;
# the input that did it is left in build-fuzz/findings/.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# The inputs each target finds are kept in build-fuzz/corpus/<target>, so a
# later run goes on from there. FUZZ_WORKERS=n runs n processes per target.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(layout_text_fuzz datar_fuzz series_file_fuzz whole_run_fuzz
  tables_fuzz self_dating_fuzz check_fuzz)
workers=${FUZZ_WORKERS:-1}

scripts/install-deps.sh --fuzz
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

out=build-fuzz
mkdir -p "$out/findings" "$out/logs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

pids=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target"
  for ((w = 1; w <= workers; w++)); do
    "$out/fuzz/$target" "$out/corpus/$target" "fuzz/seeds/$target" \
      -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$target-" >"$out/logs/$target.$w.log" 2>&1 &
    pids+=("$!:$target.$w")
  done
done

failed=0
for entry in "${pids[@]}"; do
  pid=${entry%%:*}
  name=${entry#*:}
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$name.log" | tail -n 1)
    echo "$name: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "$name: FOUND A FAULT (log $out/logs/$name.log, inputs in $out/findings/)"
    tail -n 40 "$out/logs/$name.log"
  fi
done
exit "$failed"
