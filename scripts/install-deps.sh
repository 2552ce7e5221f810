#!/usr/bin/env bash
# Installs what building (and, with --tests, testing) needs when it is missing:
# a C++20 compiler, CMake and make, and GoogleTest; with --fuzz also clang and
# its libFuzzer runtime. Uses apt-get, as root or
# through sudo; elsewhere it says what to install.
set -euo pipefail

want_tests=no
want_fuzz=no
[ "${1:-}" = "--tests" ] && want_tests=yes
[ "${1:-}" = "--fuzz" ] && want_fuzz=yes

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v c++ >/dev/null 2>&1 || missing+=(g++)
if [ "$want_tests" = yes ] && [ ! -f /usr/include/gtest/gtest.h ] && [ ! -f /usr/local/include/gtest/gtest.h ]; then
  missing+=(libgtest-dev)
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
[ ${#missing[@]} -eq 0 ] && exit 0

if command -v apt-get >/dev/null 2>&1; then
  run=()
  [ "$(id -u)" -ne 0 ] && run=(sudo)
  echo "installing: ${missing[*]}"
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "please install: ${missing[*]} (a C++20 compiler, CMake 3.25 or later, GoogleTest; clang with libFuzzer)" >&2
  exit 1
fi
