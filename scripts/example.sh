#!/usr/bin/env bash
# Builds Ringmend and runs it on the example file examples/site.rwl, answering
# its questions: measurements, one new last year (2020) for all series, no
# reversal. Shows the console and the output file it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
cmake -S . -B build-example -DCMAKE_BUILD_TYPE=Release -DRINGMEND_TESTS=OFF >/dev/null
cmake --build build-example -j "$jobs" >/dev/null
rm -rf build-example/run && mkdir -p build-example/run
cp examples/site.rwl build-example/run/
cd build-example/run
printf 'site.rwl\n1\n1\n2020\n2\n' | ../driver/ringmend
echo
echo "----- site.rwl_inc.txt -----"
cat site.rwl_inc.txt
