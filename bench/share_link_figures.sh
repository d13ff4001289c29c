#!/usr/bin/env bash
# How long a share link each kept recording needs, packed as the page packs it (deflate-raw,
# then base64url, after "http://127.0.0.1:8080/index.html#run="), and the longest of them, in
# frames and seconds of play, that still fits the page's limit of 32,768 characters.
#
#   bash bench/share_link_figures.sh [BUILD_DIR]     (default build/, for the checker's frame count)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
limit=32768
prefix='http://127.0.0.1:8080/index.html#run='
printf '%-20s %9s %8s %8s %12s %s\n' recording bytes frames seconds "link chars" fits
best=''
for file in tests/recordings/*.bvr; do
  frames=$("$build/briskvane-replay" --assets "$build/run" "$file" | sed -n '1s/.*: \([0-9]*\) frames replayed.*/\1/p')
  chars=$(node -e '
    const bytes = require("fs").readFileSync(process.argv[1]);
    const packed = new Response(new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw")));
    packed.arrayBuffer().then((b) => {
      const text = Buffer.from(b).toString("base64").replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
      console.log(process.argv[2].length + text.length);
    });' "$file" "$prefix")
  fits=no
  [ "$chars" -le "$limit" ] && fits=yes
  printf '%-20s %9d %8d %8.1f %12d %s\n' "$(basename "$file")" "$(stat -c %s "$file")" "$frames" \
    "$(echo "$frames / 60" | bc -l)" "$chars" "$fits"
  if [ "$fits" = yes ] && { [ -z "$best" ] || [ "$frames" -gt "${best%% *}" ]; }; then best="$frames $(basename "$file") $chars"; fi
done
read -r frames name chars <<< "$best"
printf 'longest kept recording within %d characters: %s, %d frames (%.0f s at 60 frames a second), %d characters\n' \
  "$limit" "$name" "$frames" "$(echo "$frames / 60" | bc -l)" "$chars"
