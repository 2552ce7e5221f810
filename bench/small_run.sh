#!/usr/bin/env bash
# What one run of a small file costs the process: the 4 KB example re-dated,
# beside --version, which starts and ends the program and does nothing else.
# Reports the processor time a run (user and system, over many runs) and the
# page faults and peak memory of one.
#   bench/small_run.sh [build-dir] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-500}
ringmend=$build/driver/ringmend

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/examples/site.rwl" "$work/"
cd "$work"

# Processor time of the children, in milliseconds a run (the fields of the
# ended children's user and system time).
cpu_per_run() {
  local me=$BASHPID start end
  start=$(awk '{print $16 + $17}' /proc/$me/stat)
  for ((k = 0; k < runs; k++)); do "$@" >/dev/null 2>&1; done
  end=$(awk '{print $16 + $17}' /proc/$me/stat)
  awk -v ticks="$((end - start))" -v hz="$(getconf CLK_TCK)" -v n="$runs" \
    'BEGIN { printf "%.2f ms", ticks * 1000 / hz / n }'
}

for what in "--version" "--last-year 2000 site.rwl"; do
  # shellcheck disable=SC2086
  faults=$(/usr/bin/time -f "%R page faults, %M KB peak" "$ringmend" $what 2>&1 >/dev/null | tail -1)
  # shellcheck disable=SC2086
  printf '%-26s %s a run, %s\n' "$what" "$(cpu_per_run "$ringmend" $what)" "$faults"
done
