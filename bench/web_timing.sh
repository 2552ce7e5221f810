#!/usr/bin/env bash
# Times Ringmend's page in headless Chromium on the generated file of 50000
# measurement series, from the click on Run to the download link, beside a
# batch run of the native program on the same file (each the median of
# several), and shows the size of the WebAssembly and of the web package.
#   bench/web_timing.sh [runs] [series]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
series=${2:-50000}
cd "$here"

if [ ! -x build/driver/ringmend ]; then
  cmake --preset release >/dev/null
  cmake --build build --target ringmend -j2 >/dev/null
fi
cmake --preset web >/dev/null
cmake --build build-web --target ringmend_site ringmend_web_package -j2 >/dev/null
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund >/dev/null)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 -o "$work/generate_rwl" bench/generate_rwl.cc
"$work/generate_rwl" "$work/big.rwl" "$series" 1 rwl
echo "measurements: $(wc -c < "$work/big.rwl") bytes, $(wc -l < "$work/big.rwl") lines"

for _ in $(seq "$runs"); do
  (cd "$work" && /usr/bin/time -f '%e' -a -o native.times "$here/build/driver/ringmend" --quiet --plot --last-year 2020 big.rwl)
done
native=$(sort -n "$work/native.times" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
web=$(node bench/web_timing.js "$work/big.rwl" "$runs")

# The WebAssembly is embedded in the engine's script, in base64.
wasm=$(node -e '
  const text = require("fs").readFileSync(process.argv[1], "utf8");
  const data = text.match(/data:application\/octet-stream;base64,([A-Za-z0-9+\/=]+)/)[1];
  console.log(Buffer.from(data, "base64").length);' build-web/web/ringmend_web.js)
package=$(echo build-web/packages/ringmend-*-web.zip)

echo "medians of $runs runs:"
echo "  native batch run:              ${native} s"
echo "  page, Run to download link:    ${web} s"
awk -v w="$web" -v n="$native" 'BEGIN { if (n > 0) printf "ratio: page / native                %.2f\n", w / n }'
echo "sizes:"
echo "  WebAssembly:                   $wasm bytes"
echo "  engine script (wasm embedded): $(wc -c < build-web/web/site/ringmend-engine.js) bytes"
echo "  $(basename "$package"):        $(wc -c < "$package") bytes"
