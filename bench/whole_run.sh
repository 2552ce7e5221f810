#!/usr/bin/env bash
# Times whole runs of the program on generated files of 50000 measurement and
# 50000 chronology series, side by side with copying the measurement file and
# with the plain reference loop (bench/plain_loop.cc) over it, and batch use
# (the command line) beside the dialogue on the measurement file; reports the
# ratios and the peak memory.
#   bench/whole_run.sh [build-dir] [runs] [series]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-5}
series=${3:-50000}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRINGMEND_BENCH=ON -DRINGMEND_TESTS=OFF >/dev/null
cmake --build "$build" --target ringmend generate_rwl plain_loop -j4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/generate_rwl" "$work/big.rwl" "$series" 1 rwl
"$build/bench/generate_rwl" "$work/big.crn" "$series" 1 crn
printf 'big.rwl\n1\n1\n2020\n2\n' > "$work/answers.rwl"
printf 'big.crn\n2\n1\n2020\n2\n' > "$work/answers.crn"
rwl_bytes=$(wc -c < "$work/big.rwl")
crn_bytes=$(wc -c < "$work/big.crn")
echo "measurements: $rwl_bytes bytes, $(wc -l < "$work/big.rwl") lines"
echo "chronologies: $crn_bytes bytes, $(wc -l < "$work/big.crn") lines"

# Appends "wall-seconds peak-kilobytes" of one run of the command to a file.
measure() {
  local into=$1
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
  cat "$work/time" >> "$into"
}
median() { awk '{print $1}' "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
peak() { awk '{print $2}' "$1" | sort -n | tail -1; }

cd "$work"
for _ in $(seq "$runs"); do
  measure copy.times cp big.rwl copy.rwl
  measure loop.times "$build/bench/plain_loop" big.rwl loop.rwl rwl
  measure rwl.times sh -c "'$build/driver/ringmend' < answers.rwl > transcript.rwl"
  cp big.rwl_inc.txt dialogue.rwl_inc.txt
  measure batch.times "$build/driver/ringmend" --quiet --last-year 2020 big.rwl
  measure crn.times sh -c "'$build/driver/ringmend' < answers.crn > transcript.crn"
done
copy=$(median copy.times)
loop=$(median loop.times)
rwl=$(median rwl.times)
crn=$(median crn.times)
batch=$(median batch.times)
cmp -s dialogue.rwl_inc.txt big.rwl_inc.txt || { echo "batch use and the dialogue wrote different outputs" >&2; exit 1; }
echo "medians of $runs runs:"
echo "  cp of the measurement file:   ${copy} s"
echo "  plain loop, measurements:     ${loop} s, peak $(peak loop.times) kB"
echo "  ringmend, measurements:       ${rwl} s, peak $(peak rwl.times) kB"
echo "  ringmend, chronologies:       ${crn} s, peak $(peak crn.times) kB"
echo "  ringmend batch, measurements: ${batch} s, peak $(peak batch.times) kB (the same output)"
awk -v r="$rwl" -v l="$loop" -v c="$copy" -v k="$crn" -v b="$batch" -v rb="$rwl_bytes" -v kb="$crn_bytes" 'BEGIN {
  if (l > 0) printf "ratio: measurement run / plain loop            %.2f\n", r / l
  if (c > 0) printf "ratio: measurement run / cp                    %.1f\n", r / c
  if (r > 0) printf "ratio: chronology / measurement run, per byte  %.2f\n", (k / kb) / (r / rb)
  if (r > 0) printf "ratio: batch / dialogue, measurements          %.2f\n", b / r
}'
echo "outputs: $(wc -c < big.rwl_inc.txt) and $(wc -c < big.crn_inc.txt) bytes"
