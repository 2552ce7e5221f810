#!/usr/bin/env bash
# Installs what building needs when it is missing: a C++20 compiler, CMake
# 3.22 or later and make; with --tests also GoogleTest; with --windows the
# mingw-w64 cross compiler, the GoogleTest sources and wine, to build the
# Windows program and run its tests here; with --fuzz clang and its libFuzzer
# runtime; with --web Emscripten, Chromium, Node.js with npm and zip/unzip,
# to build the page and test it in the browser; with --format clang-format 14;
# with --r R and the packages that building and checking the R package take,
# from Debian.
# Uses apt-get, as root or through sudo; elsewhere it says what to install.
set -euo pipefail

want_tests=no
want_windows=no
want_fuzz=no
want_web=no
want_format=no
want_r=no
for arg in "$@"; do
  case "$arg" in
    --tests) want_tests=yes ;;
    --windows) want_windows=yes ;;
    --fuzz) want_fuzz=yes ;;
    --web) want_web=yes ;;
    --format) want_format=yes ;;
    --r) want_r=yes ;;
    *) echo "usage: $0 [--tests] [--windows] [--fuzz] [--web] [--format] [--r]" >&2; exit 2 ;;
  esac
done

cmake_minimum=3.22

# True when the installed CMake is at least $cmake_minimum.
cmake_new_enough() {
  local version
  version=$(cmake --version 2>/dev/null | sed -n 's/^cmake version \([0-9][0-9.]*\).*/\1/p')
  [ -n "$version" ] && [ "$(printf '%s\n%s\n' "$cmake_minimum" "$version" | sort -V | head -n 1)" = "$cmake_minimum" ]
}

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v c++ >/dev/null 2>&1 || missing+=(g++)
if [ "$want_tests" = yes ] && [ ! -f /usr/include/gtest/gtest.h ] && [ ! -f /usr/local/include/gtest/gtest.h ]; then
  missing+=(libgtest-dev)
fi
if [ "$want_windows" = yes ]; then
  command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || missing+=(g++-mingw-w64-x86-64-posix)
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
  command -v wine >/dev/null 2>&1 || missing+=(wine wine64)
fi
if [ "$want_fuzz" = yes ]; then
  command -v clang++ >/dev/null 2>&1 || missing+=(clang)
  if command -v dpkg >/dev/null 2>&1; then
    version=14
    command -v clang++ >/dev/null 2>&1 &&
      version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    dpkg -s "libclang-rt-${version}-dev" >/dev/null 2>&1 || missing+=("libclang-rt-${version}-dev")
  fi
fi

if [ "$want_web" = yes ]; then
  command -v em++ >/dev/null 2>&1 || missing+=(emscripten)
  command -v chromium >/dev/null 2>&1 || missing+=(chromium)
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  # Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  command -v zip >/dev/null 2>&1 || missing+=(zip)
  command -v unzip >/dev/null 2>&1 || missing+=(unzip)
fi

# The sources are laid out by clang-format 14 (Debian 12's clang-format).
if [ "$want_format" = yes ] && ! command -v clang-format-14 >/dev/null 2>&1; then
  missing+=(clang-format-14)
fi

# The R package is built with R's own toolchain (r-base-dev) over cpp11,
# and checked with its tests, its vignette and its documentation's tools.
if [ "$want_r" = yes ]; then
  command -v R >/dev/null 2>&1 && [ -f "$(R RHOME 2>/dev/null)/etc/Makeconf" ] || missing+=(r-base-dev)
  for package in cpp11 testthat withr roxygen2 knitr rmarkdown; do
    Rscript -e "quit(status = !requireNamespace('$package', quietly = TRUE))" >/dev/null 2>&1 ||
      missing+=("r-cran-$package")
  done
  command -v pandoc >/dev/null 2>&1 || missing+=(pandoc)
fi

if [ ${#missing[@]} -gt 0 ]; then
  if command -v apt-get >/dev/null 2>&1; then
    run=()
    [ "$(id -u)" -ne 0 ] && run=(sudo)
    echo "installing: ${missing[*]}"
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "please install: ${missing[*]} (a C++20 compiler, CMake $cmake_minimum or later, GoogleTest)" >&2
    exit 1
  fi
fi

if ! cmake_new_enough; then
  echo "CMake $cmake_minimum or later is needed; this is $(cmake --version | head -n 1)." >&2
  echo "Install a newer one, for example with 'pip install cmake' or from https://cmake.org/download/." >&2
  exit 1
fi
