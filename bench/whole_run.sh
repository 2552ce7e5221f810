#!/usr/bin/env bash
# Times whole runs of the program on generated files of 50000 measurement and
# 50000 chronology series, each beside copying the file, the plain reference
# loop (bench/plain_loop.cc) and, where ../shared/bench/ holds them, the
# unchecked loops (unchecked_loop.cc and unchecked_loop_crn.cc, yardsticks
# that convert the fields without checking a character); and batch use (the
# command line) beside the dialogue on the measurement file. The commands
# take turns, run after run. Reports the medians, the ratios, the peak memory
# and the instructions per input line (perf where the processor's counters
# can be read, otherwise valgrind on a file of a tenth of the series).
#   bench/whole_run.sh [build-dir] [runs] [series]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-9}
series=${3:-50000}
yardsticks=$here/../shared/bench

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRINGMEND_BENCH=ON -DRINGMEND_TESTS=OFF >/dev/null
cmake --build "$build" --target ringmend generate_rwl plain_loop -j2 >/dev/null
ringmend=$build/driver/ringmend

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unchecked_rwl="" unchecked_crn=""
if [ -f "$yardsticks/unchecked_loop.cc" ] && [ -f "$yardsticks/unchecked_loop_crn.cc" ]; then
  c++ -O2 -o "$work/unchecked_loop" "$yardsticks/unchecked_loop.cc"
  c++ -O2 -o "$work/unchecked_loop_crn" "$yardsticks/unchecked_loop_crn.cc"
  unchecked_rwl=$work/unchecked_loop unchecked_crn=$work/unchecked_loop_crn
fi

cd "$work"
for kind in rwl crn; do
  "$build/bench/generate_rwl" "big.$kind" "$series" 1 "$kind"
  "$build/bench/generate_rwl" "small.$kind" "$(( (series + 9) / 10 ))" 1 "$kind"
  echo "big.$kind: $(wc -c < "big.$kind") bytes, $(wc -l < "big.$kind") lines"
done
# The dialogue's answers: the file, its kind, the same last year for all, 2020, no reversal.
for name in big small; do
  printf '%s.rwl\n1\n1\n2020\n2\n' "$name" > "answers.$name.rwl"
  printf '%s.crn\n2\n1\n2020\n2\n' "$name" > "answers.$name.crn"
done

# Appends "wall-microseconds peak-kilobytes" of one run of the command to a file.
measure() {
  local into=$1
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(tail -n 1 "$work/peak")" >> "$into"
}
median() { awk '{print $1}' "$1" | sort -n | awk '{a[NR]=$1} END {printf "%.3f", a[int((NR+1)/2)] / 1e6}'; }
peak() { awk '{print $2}' "$1" | sort -n | tail -1; }

# The instructions of one run of the command, or nothing when neither tool can count them.
counters_readable() { perf stat -x, -e instructions true 2>&1 >/dev/null | grep -q '^[0-9]'; }
instructions() {
  if command -v perf >/dev/null && counters_readable; then
    perf stat -x, -e instructions -o "$work/counted" "$@" >/dev/null 2>&1
    awk -F, '/instructions/ {print $1}' "$work/counted"
  elif command -v valgrind >/dev/null; then
    valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$@" >/dev/null 2>"$work/counted"
    sed -n 's/.*I *refs: *//p' "$work/counted" | tr -d ,
  fi
}
per_line() { [ -n "$1" ] && awk -v n="$1" -v l="$2" 'BEGIN {printf "%.0f", n / l}' || echo "?"; }
if command -v perf >/dev/null && counters_readable; then
  counted_file=big counted_by=perf
else
  counted_file=small counted_by=valgrind
fi

for kind in rwl crn; do
  unchecked=$([ "$kind" = rwl ] && echo "$unchecked_rwl" || echo "$unchecked_crn")
  for _ in $(seq "$runs"); do
    measure "$kind.copy.times" cp "big.$kind" "copy.$kind"
    measure "$kind.loop.times" "$build/bench/plain_loop" "big.$kind" "loop.$kind" "$kind"
    [ -n "$unchecked" ] && measure "$kind.unchecked.times" "$unchecked" "big.$kind" "unchecked.$kind"
    measure "$kind.ringmend.times" "$ringmend" < "answers.big.$kind"
    if [ "$kind" = rwl ]; then
      cp big.rwl_inc.txt dialogue.rwl_inc.txt
      measure rwl.batch.times "$ringmend" --quiet --last-year 2020 big.rwl
    fi
  done
  lines=$(wc -l < "$counted_file.$kind")
  ringmend_count=$(instructions "$ringmend" < "answers.$counted_file.$kind")
  loop_count=$(instructions "$build/bench/plain_loop" "$counted_file.$kind" "counted.$kind" "$kind")
  unchecked_count=$([ -n "$unchecked" ] && instructions "$unchecked" "$counted_file.$kind" "counted.$kind" || true)

  r=$(median "$kind.ringmend.times") c=$(median "$kind.copy.times") l=$(median "$kind.loop.times")
  u=$([ -n "$unchecked" ] && median "$kind.unchecked.times" || echo 0)
  echo "$kind, medians of $runs runs taking turns:"
  echo "  cp:             ${c} s"
  echo "  plain loop:     ${l} s, peak $(peak "$kind.loop.times") kB, $(per_line "$loop_count" "$lines") instructions a line"
  [ -n "$unchecked" ] &&
    echo "  unchecked loop: ${u} s, peak $(peak "$kind.unchecked.times") kB, $(per_line "$unchecked_count" "$lines") instructions a line"
  echo "  ringmend:       ${r} s, peak $(peak "$kind.ringmend.times") kB, $(per_line "$ringmend_count" "$lines") instructions a line"
  awk -v r="$r" -v l="$l" -v c="$c" -v u="$u" 'BEGIN {
    if (u > 0) printf "  ratio: ringmend / unchecked loop  %.2f\n", r / u
    if (l > 0) printf "  ratio: ringmend / plain loop      %.2f\n", r / l
    if (c > 0) printf "  ratio: ringmend / cp              %.1f\n", r / c
  }'
done
echo "(instructions counted by $counted_by on the $counted_file files)"

cmp -s dialogue.rwl_inc.txt big.rwl_inc.txt || { echo "batch use and the dialogue wrote different outputs" >&2; exit 1; }
b=$(median rwl.batch.times) r=$(median rwl.ringmend.times)
echo "batch use, measurements: ${b} s, peak $(peak rwl.batch.times) kB (the same output);" \
  "batch / dialogue $(awk -v b="$b" -v r="$r" 'BEGIN {printf "%.2f", b / r}')"
echo "outputs: $(wc -c < big.rwl_inc.txt) and $(wc -c < big.crn_inc.txt) bytes"
