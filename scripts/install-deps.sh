#!/usr/bin/env bash
# Installs what building (and, with --tests, testing) needs when it is missing:
# a C++20 compiler, CMake and make, and GoogleTest. Uses apt-get, as root or
# through sudo; elsewhere it says what to install.
set -euo pipefail

want_tests=no
[ "${1:-}" = "--tests" ] && want_tests=yes

missing=()
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v make >/dev/null 2>&1 || missing+=(make)
command -v c++ >/dev/null 2>&1 || missing+=(g++)
if [ "$want_tests" = yes ] && [ ! -f /usr/include/gtest/gtest.h ] && [ ! -f /usr/local/include/gtest/gtest.h ]; then
  missing+=(libgtest-dev)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

if command -v apt-get >/dev/null 2>&1; then
  run=()
  [ "$(id -u)" -ne 0 ] && run=(sudo)
  echo "installing: ${missing[*]}"
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "please install: ${missing[*]} (a C++20 compiler, CMake 3.25 or later, GoogleTest)" >&2
  exit 1
fi
