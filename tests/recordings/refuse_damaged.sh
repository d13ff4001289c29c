#!/usr/bin/env bash
# briskvane-replay on damaged copies of a kept recording: each refusal is one line and status 2,
# and a recording whose game seed was changed replays into a divergence at the first
# fingerprint: status 1, naming frame 60. Arguments: the source folder and the build folder.
set -uo pipefail
source_dir=$1
build_dir=$2
replay="$build_dir/briskvane-replay"
good="$source_dir/tests/recordings/title.bvr"
scratch=$(mktemp -d /tmp/briskvane_damaged_XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Writes the given bytes (printf escapes) over a copy of the good recording at an offset.
damaged_copy() {
  cp "$good" "$scratch/$1"
  printf "$3" | dd of="$scratch/$1" bs=1 seek="$2" conv=notrunc status=none
}

# expect NAME STATUS TEXT: the replay of NAME ends with STATUS and says TEXT on one line.
expect() {
  "$replay" --quiet --assets "$build_dir/run" "$scratch/$1" > "$scratch/out" 2> "$scratch/err"
  status=$?
  lines=$(wc -l < "$scratch/err")
  if [ "$status" != "$2" ] || ! grep -q "$3" "$scratch/err" || [ "$lines" != 1 ]; then
    echo "FAILED: $1: status $status (wanted $2), $lines lines: $(cat "$scratch/err")"
    failures=$((failures + 1))
  fi
}

version_length=$(od -An -tu1 -j10 -N1 "$good" | tr -d ' ')
seed_at=$((11 + version_length))
size=$(stat -c %s "$good")

damaged_copy magic.bvr 0 'XX'
damaged_copy newer.bvr 8 '\x09\x00'
damaged_copy version.bvr 11 '9'
head -c $((size - 3)) "$good" > "$scratch/cut.bvr"
head -c 5 "$good" > "$scratch/stub.bvr"
damaged_copy seed.bvr "$seed_at" '\x01\x02\x03'
mkdir "$scratch/folder.bvr"

expect magic.bvr 2 "not a BRISKVANE recording"
expect newer.bvr 2 "format 9 is newer"
expect version.bvr 2 "made by BRISKVANE 9"
expect cut.bvr 2 "cut short"
expect stub.bvr 2 "not a BRISKVANE recording"
expect missing.bvr 2 "cannot open"
expect folder.bvr 2 "not a regular file"
expect seed.bvr 1 "frame 60: the .* differ"
exit $((failures > 0))
