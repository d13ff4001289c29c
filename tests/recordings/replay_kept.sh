#!/usr/bin/env bash
# Replays every recording kept here headless, with every fingerprint checked, and replays one of
# them a second time to see that the same file gives the same report. A failure names the
# recording and the first frame that differs. Arguments: the source folder and the build folder.
set -euo pipefail
source_dir=$1
build_dir=$2
replay="$build_dir/briskvane-replay"
status=0
for recording in "$source_dir"/tests/recordings/*.bvr; do
  if ! "$replay" --quiet --assets "$build_dir/run" "$recording"; then
    echo "FAILED: $recording"
    status=1
  fi
done
first=$("$replay" --assets "$build_dir/run" "$source_dir/tests/recordings/game_initials.bvr" | sed 1d)
second=$("$replay" --assets "$build_dir/run" "$source_dir/tests/recordings/game_initials.bvr" | sed 1d)
if [ "$first" != "$second" ]; then
  echo "FAILED: two replays of game_initials.bvr report differently"
  status=1
fi
exit $status
