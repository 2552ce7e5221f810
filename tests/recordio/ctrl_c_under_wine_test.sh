#!/bin/sh
# Ctrl-C for the Windows program under wine: wine hands a SIGINT on to a
# program that has a console as Ctrl-C, and `script` gives it one. The child
# holds a.txt whole and replacements of b.txt and c.txt under way; after the
# Ctrl-C only a.txt and the old b.txt may be there, with a note for each file
# not written, and the child must end with the status of Ctrl-C (0xC000013A,
# of which the host sees the low byte). Exit 77: skipped.
# Usage: ctrl_c_under_wine_test.sh WINE CHILD
set -eu
wine=$1
child=$2
command -v script > /dev/null 2>&1 && command -v pgrep > /dev/null 2>&1 || exit 77

folder=$(mktemp -d "${TMPDIR:-/tmp}/ringmend_ctrl_c_XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/files"
cd "$folder/files"
printf 'old contents' > b.txt

# The console's input is held open until this script ends, so that the
# console stays while the child runs.
mkfifo "$folder/console_input"
script -qec "'$wine' '$child' a.txt b.txt c.txt 2> errors; echo \$? > status" /dev/null \
  < "$folder/console_input" > /dev/null 2>&1 &
exec 3> "$folder/console_input"

# Waits, at most a minute, for what `test` tests to hold.
wait_for() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "gave up waiting for: $*" >&2; exit 1; }
    sleep 0.1
  done
}
under_way() { [ "$(ls -A | grep -c '\.tmp$')" -eq 2 ]; }
wait_for under_way
pid=$(pgrep -f "^$child a.txt" | head -n 1)
[ -n "$pid" ] || { echo "the child is not running" >&2; exit 1; }
kill -INT "$pid"
wait_for test -s status

fail=0
[ "$(cat status)" = 58 ] || { echo "status $(cat status), not that of Ctrl-C" >&2; fail=1; }
[ "$(ls -A | tr '\n' ' ')" = "a.txt b.txt errors status " ] || { echo "left: $(ls -A)" >&2; fail=1; }
[ "$(cat b.txt)" = "old contents" ] || { echo "b.txt changed" >&2; fail=1; }
expected=$(printf 'b.txt not written (interrupted)\r\nc.txt not written (interrupted)\r\n.')
[ "$(cat errors; printf .)" = "$expected" ] || { echo "standard error: $(od -c errors)" >&2; fail=1; }
exit $fail
