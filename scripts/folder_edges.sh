#!/usr/bin/env bash
# The include edges between the folders of src/: one line "FROM -> TO  (N includes)" per pair of
# folders, then "no cycle" or each cycle that tsort finds (status 1). A file's folder is the
# first folder under src/ (src/platform/sdl/web/x.cpp is in platform); an include is resolved as
# the compiler does: beside the including file first, then from src/, then from src/platform
# (raylib.h, backend.h and the layer's other headers).
# Usage: bash scripts/folder_edges.sh [SOURCE_FOLDER] [--files]   (--files: every include edge)
# FOLDER_EDGES_ALLOWED="from->to ..." leaves those edges out of the cycle check (listed, not hidden).
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
show_files=${2:-}
src="$root/src"

folder_of() {   # a path under src/ -> its first folder
  local rel=${1#"$src"/}
  echo "${rel%%/*}"
}

edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
while IFS= read -r file; do
  from=$(folder_of "$file")
  dir=$(dirname "$file")
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | while IFS= read -r inc; do
    target=""
    for base in "$dir" "$src" "$src/platform"; do
      if [ -f "$base/$inc" ]; then
        target=$(realpath -m "$base/$inc")
        break
      fi
    done
    [ -n "$target" ] || continue            # a header outside src/ (the web's own, generated ones)
    case "$target" in "$src"/*) ;; *) continue ;; esac
    to=$(folder_of "$target")
    [ "$from" = "$to" ] && continue
    echo "$from $to ${file#"$root"/} ${target#"$root"/}"
  done
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) | sort) >"$edges"

if [ "$show_files" = "--files" ]; then
  awk '{ printf "%-9s -> %-9s %s includes %s\n", $1, $2, $3, $4 }' "$edges"
fi
awk '{ n[$1 " -> " $2]++ } END { for (e in n) printf "%s  (%d includes)\n", e, n[e] }' "$edges" | sort
allowed=" ${FOLDER_EDGES_ALLOWED:-} "
for edge in ${FOLDER_EDGES_ALLOWED:-}; do
  grep -q "^${edge%%->*} ${edge##*->} " "$edges" || { echo "allowed edge $edge is gone: take it off the list"; exit 1; }
  echo "left out of the cycle check: $edge"
done
if loops=$(awk '{ print $1, $2 }' "$edges" | sort -u | while read -r a b; do
             case "$allowed" in *" $a->$b "*) ;; *) echo "$a $b" ;; esac
           done | tsort 2>&1 >/dev/null); [ -z "$loops" ]; then
  echo "no cycle"
else
  echo "$loops" | sed 's/^tsort: -: //'
  exit 1
fi
