#!/usr/bin/env bash
# Makes the R package's source tarball, ringmend_<version>.tar.gz, in
# build-package-r/packages/ (scripts/package.sh r runs it). The package's
# folder r/ringmend/ holds only its own files: the engine's sources
# (recordio/, decadal/, dating/ and the library ringmend/) are copied into
# its src/engine/ here, each compiled through a file of src/ of its own
# that puts the pragma of src/unfused.h before it, in place of a compiler
# flag; the examples go to inst/extdata/ and the project's small files with
# the quirks of real archives to tests/testthat/fixtures/. The version is the
# project's (CMakeLists.txt). R builds the vignette on the way, so the
# package is installed once into a scratch library. Needs R with the
# packages of the DESCRIPTION (scripts/install-deps.sh --r installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-package-r
version=$(sed -n 's/^project(ringmend VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
rm -rf "$build"
mkdir -p "$build/packages"
staged=$build/ringmend
cp -R r/ringmend "$staged"
sed -i "s/^Version: .*/Version: $version/" "$staged/DESCRIPTION"

# Only the program writes to standard output or ends the process on an
# interrupt: the package, which runs inside R, leaves those files out.
program_only="recordio/standard_terminal.cc recordio/interrupt_handler.cc"
for part in recordio decadal dating ringmend; do
  mkdir -p "$staged/src/engine/$part"
  cp "$part"/*.h "$staged/src/engine/$part/"
  for source in "$part"/*.cc; do
    case " $program_only " in *" $source "*) continue ;; esac
    cp "$source" "$staged/src/engine/$part/"
    name=$(basename "$source" .cc)
    printf '// Made by scripts/r_package.sh: %s compiled with the floats unfused.\n#include "unfused.h"\n#include "engine/%s"\n' \
      "$source" "$source" > "$staged/src/${part}_$name.cc"
  done
done
mkdir -p "$staged/inst/extdata" "$staged/tests/testthat/fixtures"
cp examples/*.rwl "$staged/inst/extdata/"
cp tests/data/* "$staged/tests/testthat/fixtures/"

(cd "$build" && MAKEFLAGS="-j$jobs" R CMD build ringmend)
mv "$build/ringmend_$version.tar.gz" "$build/packages/"
ls -l "$build"/packages/*.*
