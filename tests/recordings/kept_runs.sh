#!/usr/bin/env bash
# The copy of a recording kept at each run's end (what the browser's page offers as "Download
# this run"), made by the scripted sessions of tools/make_recordings:
#   - keeping copies changes nothing of the whole recording, which stays byte for byte the kept
#     one in tests/recordings;
#   - the copy is the whole recording's first bytes up to a poll, then one end record (cause 2,
#     the program went on);
#   - the headless checker replays it to its end with every fingerprint matched, and reports the
#     same last game and the same saved top score as the whole recording: the copy kept when the
#     title came back after the initials replaced the one kept at the summary page (a tutorial
#     has no summary: its copy ends where the title comes back).
# Arguments: the source folder and the build folder.
set -euo pipefail
source_dir=$1
build_dir=$2
replay="$build_dir/briskvane-replay"
scratch=$(mktemp -d /tmp/briskvane_kept_XXXXXX)
trap 'rm -rf "$scratch"' EXIT
status=0

fail() {
  echo "FAILED: $*"
  status=1
}

# The checker's "last game" and "top score file" lines, and the poll count of its first line.
last_game() { "$replay" --assets "$build_dir/run" "$1" | sed -n 's/^\(last game\|top score file\): //p'; }
frames() { "$replay" --assets "$build_dir/run" "$1" | sed -n '1s/.*: \([0-9]*\) frames replayed.*/\1/p'; }

for scenario in game_initials tutorial; do
  whole="$scratch/$scenario.bvr"
  kept="$scratch/${scenario}_kept.bvr"
  "$build_dir/make_recordings" "$scenario" "$whole" "$build_dir/run" "$scratch/data_$scenario" "$kept" > /dev/null
  cmp -s "$whole" "$source_dir/tests/recordings/$scenario.bvr" ||
    fail "$scenario: keeping runs changed the recording itself"
  [ -s "$kept" ] || { fail "$scenario: no run was kept"; continue; }
  [ ! -e "$kept.part" ] || fail "$scenario: the half-written copy was left beside it"
  end_bytes=46   # tag, poll count, cause, five fingerprint parts
  body=$(( $(stat -c %s "$kept") - end_bytes ))
  cmp -s -n "$body" "$kept" "$whole" || fail "$scenario: the copy is not the recording's first $body bytes"
  cause=$(od -An -tu1 -j $((body + 5)) -N1 "$kept" | tr -d ' ')
  tag=$(od -An -tu1 -j "$body" -N1 "$kept" | tr -d ' ')
  [ "$tag" = 2 ] && [ "$cause" = 2 ] || fail "$scenario: the copy ends on tag $tag cause $cause, not an end record of cause 2"
  report=$("$replay" --assets "$build_dir/run" "$kept") || fail "$scenario: the checker refused or diverged on the copy"
  grep -q "every fingerprint matched" <<< "$report" || fail "$scenario: the copy's replay: $report"
  if [ "$scenario" = tutorial ]; then
    # The tutorial has no summary page: the copy ends where the title comes back.
    [ "$(frames "$kept")" -lt "$(frames "$whole")" ] || fail "tutorial: the copy does not end before the program"
  else
    [ "$(last_game "$kept")" = "$(last_game "$whole")" ] ||
      fail "$scenario: the copy's last game '$(last_game "$kept")' is not the recording's '$(last_game "$whole")'"
  fi
done
exit $status
