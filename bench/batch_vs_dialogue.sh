#!/usr/bin/env bash
# Times batch use against the dialogue on a generated file of 50000
# measurement series: the same re-dating (one last year for all, no
# reversal, the report at the end), typed answers against the command line.
#   bench/batch_vs_dialogue.sh [build-dir] [runs]
set -euo pipefail
. "$(dirname "$0")/big_file.sh"
program="$build/driver/ringmend"

# Wall seconds of one run of the command.
seconds() { /usr/bin/time -f '%e' -o "$work/time" "$@" >/dev/null; cat "$work/time"; }

cd "$work"
: > dialogue.times
: > batch.times
for _ in $(seq "$runs"); do
  seconds sh -c "'$program' < answers > transcript" >> dialogue.times
  cp big.rwl_inc.txt dialogue_inc.txt
  seconds "$program" --quiet --last-year 2020 big.rwl >> batch.times
done
cmp -s dialogue_inc.txt big.rwl_inc.txt || { echo "batch and dialogue outputs differ" >&2; exit 1; }
dialogue=$(median < dialogue.times)
batch=$(median < batch.times)
echo "dialogue: ${dialogue} s, batch: ${batch} s (medians of $runs, 50000 series, same output)"
awk -v b="$batch" -v d="$dialogue" 'BEGIN { if (d > 0) printf "batch / dialogue: %.2f\n", b / d }'
