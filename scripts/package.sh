#!/usr/bin/env bash
# Builds the packages of one platform from a clean build folder:
#   scripts/package.sh linux     ringmend-<version>-Linux.tar.gz and the .deb,
#                                in build-package-linux/packages/
#   scripts/package.sh windows   ringmend-<version>-win64.zip (ringmend.exe,
#                                README.md, docs/, LICENSE), in build-package-windows/packages/
#   scripts/package.sh web       ringmend-<version>-web.zip (the page's static
#                                files and LICENSE), in build-package-web/packages/
#   scripts/package.sh r         ringmend_<version>.tar.gz, the R package with
#                                the engine's sources in it, in build-package-r/packages/
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  linux) scripts/install-deps.sh ;;
  windows) scripts/install-deps.sh --windows ;;
  web) scripts/install-deps.sh --web ;;
  r) exec scripts/r_package.sh ;;
  *) echo "usage: $0 linux|windows|web|r" >&2; exit 2 ;;
esac
preset=package-$1
build=build-$preset
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
rm -rf "$build"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "$jobs"
# The page is zipped by its build; the programs are packed by CPack.
[ "$1" = web ] || (cd "$build" && cpack -C Release)
ls -l "$build"/packages/*.*
