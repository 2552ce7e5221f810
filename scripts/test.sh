#!/usr/bin/env bash
# Builds Ringmend with its tests and runs them all (the "release" preset, in
# build/). Arguments go to the configure step, for example -DRINGMEND_WERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
cmake --preset release "$@"
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
