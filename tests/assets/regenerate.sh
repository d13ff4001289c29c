#!/usr/bin/env bash
# The committed pictures, fonts and shaders are exactly what the generator writes:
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
"$tool" "$out" > /dev/null
status=0
for folder in gfx shaders; do
  for made in "$out/$folder"/*; do
    name="$(basename "$made")"
    if ! cmp -s "$made" "$source_dir/assets/$folder/$name"; then
      echo "differs from the generator's output: assets/$folder/$name" >&2
      status=1
    fi
  done
  for kept in "$source_dir/assets/$folder"/*; do
    [ -e "$out/$folder/$(basename "$kept")" ] || { echo "not made by the generator: assets/$folder/$(basename "$kept")" >&2; status=1; }
  done
  count_made=$(ls "$out/$folder" | wc -l)
  [ "$count_made" -gt 0 ] || { echo "the generator wrote nothing into $folder" >&2; status=1; }
done
exit $status
