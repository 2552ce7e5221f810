#!/usr/bin/env bash
# The include check on a small project of its own: the project as made
# passes, and each include below, added to it alone, fails with its line.
#
#   check_includes_test.sh CHECK_SCRIPT
set -u
check=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/ringmend_check_includes.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# Writes the file $2 of the project in $1 with the includes in $3...
put() {
  local project=$1 file=$2
  shift 2
  mkdir -p "$project/$(dirname "$file")"
  : > "$project/$file"
  [ $# -gt 0 ] && printf '#include "%s"\n' "$@" > "$project/$file"
  return 0
}

# A project whose includes all point down: driver/ in three rooms, bench/
# using a helper of the tests, a header beside its source and a generated one.
small_project() {
  local project=$1
  mkdir -p "$project"/{recordio,decadal,stats,dating,driver,web,bench,fuzz,tests}
  printf '# The driver:\n#   fronts/   the program\n#   plan/ run/  side by side\n#   base/     small rules\n' \
    > "$project/driver/CMakeLists.txt"
  : > "$project/driver/version.h.in"
  put "$project" recordio/fields.h
  put "$project" recordio/fields.cc fields.h recordio/fields.h
  put "$project" decadal/trrw.h recordio/fields.h
  put "$project" stats/commint.h recordio/fields.h
  put "$project" dating/placement.h
  put "$project" driver/base/streams.h recordio/fields.h driver/version.h
  put "$project" driver/run/file_run.h driver/base/streams.h decadal/trrw.h dating/placement.h stats/commint.h
  put "$project" driver/plan/run_plan.h driver/base/streams.h
  put "$project" driver/fronts/main.cc driver/run/file_run.h driver/plan/run_plan.h
  put "$project" tests/support/memory_files.h recordio/fields.h
  put "$project" bench/bench.cc support/memory_files.h driver/run/file_run.h
  put "$project" web/entry.cc driver/fronts/main.h
  put "$project" driver/fronts/main.h
}

failures=0
fail() {
  echo "FAILED: $1"
  failures=$((failures + 1))
}

small_project "$work/clean"
"$check" "$work/clean" > "$work/out" 2>&1 || fail "the project that keeps the rule: $(cat "$work/out")"

# file | its include | what the check must say
while IFS='|' read -r file include said; do
  project="$work/case"
  rm -rf "$project"
  small_project "$project"
  put "$project" "$file" "$include"
  if "$check" "$project" > "$work/out" 2>&1; then
    fail "$file including $include passed"
  elif ! grep -qF -- "$said" "$work/out"; then
    fail "$file including $include: no '$said' in: $(cat "$work/out")"
  fi
done << 'CASES'
recordio/up.cc|driver/base/streams.h|recordio/up.cc:1: includes driver/base/streams.h; recordio/ may include only its own files and nothing
dating/format.cc|decadal/trrw.h|dating/format.cc:1: includes decadal/trrw.h; dating/ may include only its own files and recordio/
stats/aside.h|dating/placement.h|stats/aside.h:1: includes dating/placement.h
driver/run/helper.h|support/memory_files.h|driver/run/helper.h:1: includes tests/support/memory_files.h
web/bench_too.cc|bench/bench.cc|web/bench_too.cc:1: includes bench/bench.cc
driver/base/up.cc|driver/run/file_run.h|driver/base/up.cc:1: includes driver/run/file_run.h; driver/base/ may include only its own files and nothing of driver/
driver/run/aside.cc|driver/plan/run_plan.h|driver/run/aside.cc:1: includes driver/plan/run_plan.h
driver/extra/new.h|driver/base/streams.h|the room driver/extra/ is not listed at the head of driver/CMakeLists.txt
decadal/trrw.cc|decadal/lost.h|decadal/trrw.cc:1: includes "decadal/lost.h", which is no file of the project
CASES

# Two files that include each other through their sources.
project="$work/circle"
small_project "$project"
put "$project" stats/report.h
put "$project" stats/report.cc stats/report.h stats/search.h
put "$project" stats/search.h
put "$project" stats/search.cc stats/search.h stats/report.h
if "$check" "$project" > "$work/out" 2>&1; then
  fail "a circle passed"
elif ! grep -q 'stats/report' "$work/out" || ! grep -q 'stats/search' "$work/out"; then
  fail "the circle is not named: $(cat "$work/out")"
fi

[ "$failures" -eq 0 ] && echo "the include check holds its rule"
exit $((failures > 0))
