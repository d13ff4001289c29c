#!/usr/bin/env bash
# The files named on the command line, refused before the window opens: a --record FILE that is
# there already or cannot be made, a --pictures-every whose picture names are taken, a --replay
# of a missing file. Each refusal is one line and status 2 and leaves every file as it was, and
# an installed game (a copy of the program under a prefix of its own) makes no data folder for
# them. The game runs without a display here, so a refusal that came only after the window would
# show as "cannot open the window" and status 1. Then the headless checker: run from a folder
# without the assets it finds them as the game does or says in one line that they are missing,
# and it writes nothing (its TMPDIR stays empty). Arguments: the source folder and the build folder.
set -uo pipefail
source_dir=$1
build_dir=$2
title="$source_dir/tests/recordings/title.bvr"
scratch=$(mktemp -d /tmp/briskvane_files_XXXXXX)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A game installed under $scratch/prefix (its assets a link to the build's), and a player's
# home whose data folder does not exist yet.
mkdir -p "$scratch/prefix/games" "$scratch/prefix/share" "$scratch/home" "$scratch/start" "$scratch/tmp"
cp "$build_dir/briskvane" "$build_dir/briskvane-replay" "$scratch/prefix/games/"
ln -s "$build_dir/run" "$scratch/prefix/share/briskvane"
printf 'mine' > "$scratch/start/taken.bvr"
ln -s "$scratch/start/target" "$scratch/start/dangling.bvr"
printf 'picture' > "$scratch/start/replay_000600.png"

# refuse PROGRAM TEXT ARGUMENTS...: run in the start folder, status 2, one line holding TEXT.
refuse() {
  local program=$1 text=$2
  shift 2
  (cd "$scratch/start" && env -u DISPLAY -u XDG_DATA_HOME HOME="$scratch/home" SDL_AUDIODRIVER=dummy \
    "$program" "$@" > "$scratch/out" 2> "$scratch/err")
  local status=$? lines
  lines=$(wc -l < "$scratch/err")
  if [ $status != 2 ] || [ "$lines" != 1 ] || ! grep -q -- "$text" "$scratch/err"; then
    fail "$(basename "$program") $*: status $status (wanted 2), $lines lines: $(cat "$scratch/err")"
  fi
}

for game in "$build_dir/briskvane" "$scratch/prefix/games/briskvane"; do
  refuse "$game" "taken.bvr is there already" --record taken.bvr
  refuse "$game" "dangling.bvr is there already" --record dangling.bvr
  refuse "$game" "cannot record into no_folder/run.bvr: No such file or directory" --record no_folder/run.bvr
  refuse "$game" "replay_000600.png is there already" --replay "$title" --pictures-every 60
  refuse "$game" "cannot open" --replay missing.bvr
done
# A FIFO named user.dat is no top score: --record reads it through the game's one reader, which
# never waits on it, and goes on to the window (which there is none of here: status 1).
mkdir "$scratch/fifo" && mkfifo "$scratch/fifo/user.dat"
(cd "$scratch/fifo" && env -u DISPLAY SDL_AUDIODRIVER=dummy timeout 20 "$build_dir/briskvane" --record run.bvr > /dev/null 2>&1)
status=$?
[ $status = 1 ] || fail "--record beside a FIFO user.dat: status $status (wanted 1 without a display; 124: it hung)"
[ -e "$scratch/fifo/run.bvr" ] && fail "a recording whose window never opened was left behind"

[ "$(cat "$scratch/start/taken.bvr")" = mine ] || fail "taken.bvr was written over"
[ "$(cat "$scratch/start/replay_000600.png")" = picture ] || fail "replay_000600.png was written over"
[ -e "$scratch/start/target" ] && fail "a recording was made through a dangling link"
[ -e "$scratch/home/.local" ] && fail "a refused command made the data folder"
left=$(cd "$scratch/start" && ls | tr '\n' ' ')
[ "$left" = "dangling.bvr replay_000600.png taken.bvr " ] || fail "the start folder holds: $left"

# The checker, from a folder without the assets: beside the build's program it finds build/run,
# installed the prefix's share/briskvane; a lone copy says they are missing.
empty="$scratch/start"
for checker in "$build_dir/briskvane-replay" "$scratch/prefix/games/briskvane-replay"; do
  if ! (cd "$empty" && TMPDIR="$scratch/tmp" "$checker" --quiet "$title"); then
    fail "$checker from a folder without the assets"
  fi
done
mkdir "$scratch/lone" && cp "$build_dir/briskvane-replay" "$scratch/lone/"
refuse "$scratch/lone/briskvane-replay" "assets (gfx/, shaders/, sfx/) are neither here nor installed" "$title"
refuse "$build_dir/briskvane-replay" "no_such_folder holds no gfx/" --assets no_such_folder "$title"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "the checker left files in its TMPDIR: $(ls -A "$scratch/tmp")"
exit $((failures > 0))
