#!/usr/bin/env bash
# Every writable global of the game library (variables at namespace scope, file-scope statics and
# function-local statics, as the compiled objects hold them) is either a value of the game-state
# list (GAME_STATE in src/shared/shared.h, hashed or left out there with its reason) or named in
# tests/shell/globals_outside_list.txt with the place that covers it or the reason none does.
# A global added anywhere else fails here, named, until it joins one or the other.
# Arguments: the source folder and the build folder.
set -euo pipefail
source_dir=$1
build_dir=$2
library="$build_dir/libbriskvane_game.a"
allowed="$source_dir/tests/shell/globals_outside_list.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The list's names, as the compiler's preprocessor expands it.
printf '#include "shared/shared.h"\n#define LISTED_NAME(type, name, ...) LISTED name\nGAME_STATE(LISTED_NAME)\n' |
  "${CXX:-c++}" -std=c++20 -E -P -I "$source_dir/src" -I "$source_dir/src/platform" -x c++ - |
  grep -o 'LISTED [A-Za-z_0-9]*' | sed 's/^LISTED //' | sort -u >"$work/listed"
if [ ! -s "$work/listed" ]; then
  echo "FAILED: GAME_STATE gave no names"
  exit 1
fi

# Writable data objects: .bss and .data sections (not .data.rel.ro, which is read-only after
# loading), without the compiler's own (exception personality, guard variables).
nm -C --defined-only --format=sysv "$library" |
  awk -F'|' '$4 ~ /OBJECT/ {
      name = $1; section = $7
      gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section)
      if (section ~ /^\.(bss|data)/ && section !~ /^\.data\.rel\.ro/) print name
    }' |
  grep -v -e '^DW\.ref\.' -e '^guard variable for ' | sort -u >"$work/globals"
if [ ! -s "$work/globals" ]; then
  echo "FAILED: no writable globals found in $library"
  exit 1
fi

sed -e 's/[[:space:]]*#.*$//' -e '/^[[:space:]]*$/d' "$allowed" | sort -u >"$work/allowed"
status=0
while IFS= read -r name; do
  if ! grep -qxF "$name" "$work/listed" && ! grep -qxF "$name" "$work/allowed"; then
    echo "FAILED: $name is a writable global outside the game-state list (src/shared/shared.h)"
    echo "        and not named in tests/shell/globals_outside_list.txt"
    status=1
  fi
done <"$work/globals"
# A name kept in the allow-list after its global went away is stale.
while IFS= read -r name; do
  if ! grep -qxF "$name" "$work/globals"; then
    echo "FAILED: tests/shell/globals_outside_list.txt names $name, which the game no longer has"
    status=1
  fi
done <"$work/allowed"
# A listed value is not named again in the allow-list.
while IFS= read -r name; do
  if grep -qxF "$name" "$work/listed"; then
    echo "FAILED: $name is in the game-state list and in tests/shell/globals_outside_list.txt"
    status=1
  fi
done <"$work/allowed"
[ $status -eq 0 ] && echo "$(wc -l <"$work/globals") writable globals: $(wc -l <"$work/listed") listed, the others named with their reasons"
exit $status
