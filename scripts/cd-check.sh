#!/usr/bin/env bash
# Opt-in check of CD reading on a machine with a drive and an audio CD in it (not part of
# ctest): lists the drives, reads the disc as an album through SG_IO, and compares its track
# count and CDDB id with what cdrdao reads from the same drive (its table of contents, turned
# into an id by toc2cddb).
#   scripts/cd-check.sh [DEVICE] [BUILD_DIR]     (defaults /dev/sr0 and build/test)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
device=${1:-/dev/sr0}
build=${2:-$root/build/test}
poremi=$build/app/poremi
work=$(mktemp -d /tmp/poremi-cd-check.XXXXXX)
trap 'rm -rf "$work"' EXIT

[ -x "$poremi" ] || { echo "cd-check: build $poremi first" >&2; exit 2; }
[ -e "$device" ] || { echo "cd-check: no drive at $device" >&2; exit 2; }
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp

echo "== drives"
"$poremi" --list-drives
echo "== $device"
"$poremi" --read-cd "$device" | tee "$work/album.txt"

ours_tracks=$(sed -n 's/^tracks: //p' "$work/album.txt")
ours_id=$(sed -n 's/^discid: \([0-9a-f]*\).*/\1/p' "$work/album.txt")
cdrdao read-toc --device "$device" --fast-toc --datafile /dev/null "$work/disc.toc" >/dev/null 2>&1 ||
  { echo "cd-check: cdrdao could not read the table of contents; compare by hand" >&2; exit 1; }
theirs_id=$(toc2cddb "$work/disc.toc" 2>/dev/null | sed -n 's/^DISCID=//p' || true)
theirs_tracks=$(grep -c '^TRACK' "$work/disc.toc")
echo "== tracks: ours $ours_tracks, cdrdao $theirs_tracks; CDDB id: ours $ours_id, toc2cddb ${theirs_id:-(none: a data track)}"
[ "$ours_tracks" -le "$theirs_tracks" ] || { echo FAIL; exit 1; }
[ -z "$theirs_id" ] || [ "$ours_id" = "$theirs_id" ] || { echo FAIL; exit 1; }
echo PASS
