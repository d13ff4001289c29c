#!/usr/bin/env bash
# The committed pictures, fonts, shaders and desktop icons are exactly what the generator writes:
# running it again into an empty folder reproduces every file byte for byte, and nothing else
# lies in those folders.
set -euo pipefail
source_dir="$1"
binary_dir="$2"
tool="$binary_dir/make_assets"
if [ ! -x "$tool" ]; then
  echo "make_assets is not built: cmake --build $binary_dir --target make_assets" >&2
  exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$tool" "$out" --icons "$out/icons" > /dev/null
status=0
# compare MADE_FOLDER COMMITTED_FOLDER (relative to the source folder)
compare() {
  local made_dir="$1" kept_dir="$2" made kept name
  while IFS= read -r made; do
    name="${made#"$made_dir"/}"
    if ! cmp -s "$made" "$source_dir/$kept_dir/$name"; then
      echo "differs from the generator's output: $kept_dir/$name" >&2
      status=1
    fi
  done < <(find "$made_dir" -type f | sort)
  while IFS= read -r kept; do
    name="${kept#"$source_dir/$kept_dir"/}"
    [ -e "$made_dir/$name" ] || { echo "not made by the generator: $kept_dir/$name" >&2; status=1; }
  done < <(find "$source_dir/$kept_dir" -type f | sort)
  [ -n "$(find "$made_dir" -type f)" ] || { echo "the generator wrote nothing into $kept_dir" >&2; status=1; }
}
compare "$out/gfx" assets/gfx
compare "$out/shaders" assets/shaders
compare "$out/icons" dist/icons
exit $status
