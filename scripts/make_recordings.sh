#!/usr/bin/env bash
# Makes the recordings kept in tests/recordings/ again, each by one scripted headless session of
# tools/make_recordings. They pin what the game does: run this only on purpose, after a change
# that is meant to alter the game, and say in the commit why the recordings changed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j2 --target make_recordings briskvane-replay run_folder > /dev/null
for scenario in title game_initials game_top_kept tutorial container ending long; do
  rm -f "tests/recordings/$scenario.bvr"   # a recording is never written over a file
  # Each session keeps its "user.dat" and log in a data folder of its own, removed at its end.
  ./build/make_recordings "$scenario" "tests/recordings/$scenario.bvr" build/run build/recording-data > /dev/null
  ./build/briskvane-replay --assets build/run "tests/recordings/$scenario.bvr"
done
