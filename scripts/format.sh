#!/usr/bin/env bash
# Lays out the C++ sources as .clang-format says, with clang-format 14: other
# versions lay out some lines otherwise, so only 14 is taken.
#
#   scripts/format.sh           reformats every file in place
#   scripts/format.sh --check   lists the files laid out otherwise; exit 1 when there is one
set -euo pipefail
cd "$(dirname "$0")/.."

check=no
case "${1:-}" in
  --check) check=yes ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

# The clang-format of version 14, installed when there is none.
find_clang_format() {
  local tool version
  for tool in clang-format-14 clang-format; do
    command -v "$tool" > /dev/null 2>&1 || continue
    version=$("$tool" --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
    [ "$version" = 14 ] && echo "$tool" && return 0
  done
  return 1
}
if ! clang_format=$(find_clang_format); then
  scripts/install-deps.sh --format >&2
  clang_format=$(find_clang_format) || { echo "clang-format 14 is needed (clang-format-14)" >&2; exit 1; }
fi

jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
sources() {
  if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- '*.cc' '*.h'
  else
    find recordio decadal stats dating driver web bench fuzz tests -name '*.cc' -o -name '*.h'
  fi
}

if [ "$check" = no ]; then
  sources | xargs -P "$jobs" -n 16 "$clang_format" -i
  exit 0
fi
differing=$(sources | xargs -P "$jobs" -I{} sh -c '"$1" "$2" | cmp -s - "$2" || echo "$2"' _ "$clang_format" {} | sort)
if [ -n "$differing" ]; then
  echo "laid out otherwise than .clang-format says (scripts/format.sh lays them out):"
  echo "$differing" | sed 's/^/  /'
  exit 1
fi
echo "every C++ file is laid out as .clang-format says"
