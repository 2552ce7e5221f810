#!/usr/bin/env bash
# A real full disk: the program writes its output to a 64 KiB tmpfs, which
# fills up in the middle of the run. The run must end with the failure report
# and status 255, and the input must keep its bytes. Mounting needs Linux and
# root; without them the test is skipped (status 77).
set -u
program=$1
skip() { echo "skipped: $1"; exit 77; }
[ "$(uname -s)" = Linux ] || skip "not Linux"
work=$(mktemp -d "${TMPDIR:-/tmp}/ringmend_full_disk.XXXXXX") || exit 1
disk="$work/disk"
mkdir "$disk"
cleanup() {
  mountpoint -q "$disk" && umount "$disk"
  rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null || skip "mounting a tmpfs was refused"

# 300 series of 100 values: some 240 KiB of output. The input lies outside the
# small disk and is reached through a link, so only the output fills it.
awk 'BEGIN {
  print "Site header line"
  for (s = 1; s <= 300; s++) {
    for (d = 0; d < 10; d++) {
      line = sprintf("S%07d%4d", s, 1900 + 10 * d)
      for (k = 0; k < 10; k++) line = line sprintf("%6d", 100 + (s * 7 + d * 10 + k) % 900)
      print line
    }
    printf "S%07d2000   999\n", s
  }
}' > "$work/in.rwl"
cp "$work/in.rwl" "$work/in.copy"
ln -s "$work/in.rwl" "$disk/in.rwl"

(cd "$disk" && printf 'in.rwl\n1\n1\n2000\n2\n' | "$program" > "$work/transcript")
status=$?

fail() {
  echo "FAILED: $1"
  tail -n 5 "$work/transcript"
  exit 1
}
[ "$status" -eq 255 ] || fail "status $status, not 255"
grep -q "Normal termination" "$work/transcript" && fail "the run reported a normal end"
report=$(tail -n 3 "$work/transcript")
case "$report" in
  $'? System Error:\n? No space left on device\n? WRITE(UNIT=15,...' | \
  $'? System Error:\n? No space left on device\n? CLOSE(UNIT=15,...') ;;
  *) fail "not the failure report of a full disk" ;;
esac
cmp -s "$work/in.rwl" "$work/in.copy" || fail "the input file changed"
echo "full disk: failure report, status 255, input unchanged"
