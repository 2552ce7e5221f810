#!/usr/bin/env bash
# Checking an archive: the real files copied a hundred times (about 6000
# files) into a scratch folder and checked, on one thread and on every core.
# Reports the wall time and processor time of each run and the speedup.
#   bench/check_archive.sh [corpus-dir] [build-dir] [copies]
# The corpus folder may also come from RINGMEND_CORPUS_DIR.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:-${RINGMEND_CORPUS_DIR:-}}
build=$(cd "${2:-$here/build}" && pwd)
copies=${3:-100}
ringmend=$build/driver/ringmend
if [[ -z "$corpus" || ! -d "$corpus" ]]; then
  echo "usage: $0 corpus-dir [build-dir] [copies] (or RINGMEND_CORPUS_DIR)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((k = 0; k < copies; k++)); do
  mkdir "$work/$k"
  find "$corpus" -maxdepth 1 -type f \( -iname '*.rwl' -o -iname '*.crn' \) -exec cp {} "$work/$k/" \;
done
cd "$work"
mapfile -t files < <(find . -type f | sort)
echo "${#files[@]} files, $(du -sh . | cut -f1), $(nproc) cores"

# Seconds of wall and processor time, and the output's lines, of one run.
timed() {
  local out=$work.out
  /usr/bin/time -f "%e %U %S" -o "$work.time" "$ringmend" "$@" "${files[@]}" >"$out" 2>&1 || true
  read -r wall user system < <(tail -1 "$work.time")
  echo "$wall $(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }') $(wc -l <"$out")"
  rm -f "$out" "$work.time"
}

read -r one_wall one_cpu one_lines < <(timed --check --jobs 1)
read -r all_wall all_cpu all_lines < <(timed --check)
printf '%-14s %6.2f s wall %6.2f s cpu, %s lines\n' "--jobs 1" "$one_wall" "$one_cpu" "$one_lines"
printf '%-14s %6.2f s wall %6.2f s cpu, %s lines\n' "every core" "$all_wall" "$all_cpu" "$all_lines"
awk -v a="$one_wall" -v b="$all_wall" 'BEGIN { if (b > 0) printf "speedup %.1f\n", a / b }'
