#!/usr/bin/env bash
# Times the R package beside the program on the same work: a generated file
# of 50000 measurement series read into R (read_decadal) beside the command
# line re-dating it without a report, and the README's example (oak.rwl
# against region.rwl) dated from R (date_series) beside the command line
# dating it. Each the median of RUNS runs in a process of its own, with the
# peak memory of one; R's own start, and the package's loading, are timed
# apart and not counted. Needs the package installed (.ci/run r leaves it in
# build-package-r/library; otherwise R's own library is used).
#   bench/r_speed.sh [build-dir] [runs] [series]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-5}
series=${3:-50000}
library=$here/build-package-r/library
[ -d "$library/ringmend" ] && export R_LIBS="$library"

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRINGMEND_BENCH=ON -DRINGMEND_TESTS=OFF >/dev/null
cmake --build "$build" --target ringmend generate_rwl -j2 >/dev/null
ringmend=$build/driver/ringmend
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$build/bench/generate_rwl" big.rwl "$series" 1 rwl
cp "$here/examples/oak.rwl" "$here/examples/region.rwl" .
echo "big.rwl: $series series, $(wc -c < big.rwl) bytes"

# The median of the wall times of `runs` runs of the command, in seconds.
median() {
  local times=()
  for ((k = 0; k < runs; k++)); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc)")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f s", t[int((NR + 1) / 2)] }'
}
# The median of what `runs` runs of an R expression print: the seconds of
# the work alone, timed inside R.
median_in_r() {
  for ((k = 0; k < runs; k++)); do Rscript -e "$1" 2>/dev/null; done |
    sort -n | awk '{ t[NR] = $1 } END { printf "%.3f s", t[int((NR + 1) / 2)] }'
}
# The peak memory of one run of the command, in MB.
peak() {
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ printf "%.0f MB", $1 / 1024 }'
}

load='suppressMessages(library(ringmend))'
read_big="x <- read_decadal('big.rwl'); stopifnot(ncol(x) == $series)"
date_oak="d <- date_series(read_decadal('oak.rwl'), read_decadal('region.rwl')); stopifnot(nrow(d\$placements) == 4L)"
timed() { echo "$load; cat(system.time({ $1 })[['elapsed']], '\\n')"; }
echo "R started with the package loaded: $(median Rscript -e "$load")"
printf '%-52s %s, peak %s\n' "command line: big.rwl re-dated (--shift 0)" \
  "$(median "$ringmend" --shift 0 --report none big.rwl)" "$(peak "$ringmend" --shift 0 --report none big.rwl)"
printf '%-52s %s, peak %s (the process)\n' "R: read_decadal('big.rwl')" \
  "$(median_in_r "$(timed "$read_big")")" "$(peak Rscript -e "$load; $read_big")"
printf '%-52s %s, peak %s\n' "command line: oak.rwl dated against region.rwl" \
  "$(median "$ringmend" --date-against region.rwl oak.rwl)" "$(peak "$ringmend" --date-against region.rwl oak.rwl)"
printf '%-52s %s, peak %s (the process)\n' "R: date_series(oak, region), both read" \
  "$(median_in_r "$(timed "$date_oak")")" "$(peak Rscript -e "$load; $date_oak")"
