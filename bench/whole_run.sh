#!/usr/bin/env bash
# Times a whole run of the program on a generated file of 50000 measurement
# series, side by side with copying the same file, and reports peak memory.
#   bench/whole_run.sh [build-dir] [runs]
set -euo pipefail
. "$(dirname "$0")/big_file.sh"
echo "input: $(wc -c < "$work/big.rwl") bytes, $(wc -l < "$work/big.rwl") lines"

# Prints "wall-seconds peak-kilobytes" of one run of the command.
measure() { /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null; cat "$work/time"; }

cd "$work"
: > copy.times
: > run.times
: > run.memory
for _ in $(seq "$runs"); do
  measure cp big.rwl copy.rwl | awk '{print $1}' >> copy.times
  measure sh -c "'$build/driver/ringmend' < answers > transcript" >> run.both
done
awk '{print $1}' run.both > run.times
awk '{print $2}' run.both > run.memory
copy=$(median < copy.times)
run=$(median < run.times)
memory=$(sort -n run.memory | tail -1)
echo "cp:       ${copy} s (median of $runs)"
echo "ringmend: ${run} s (median of $runs), peak resident memory ${memory} kB"
awk -v a="$run" -v b="$copy" 'BEGIN { if (b > 0) printf "ratio:    %.1f x the copy\n", a / b }'
echo "output: $(wc -c < big.rwl_inc.txt) bytes; transcript: $(wc -l < transcript) lines"
