#!/usr/bin/env bash
# The web build's figures: the game's CPU time per frame in wasm (the replay checker under node)
# against the desktop's (the native checker) on the same recordings, and the gzipped size of
# everything the page downloads. Goals: at most 1.5 x the desktop's CPU per frame, 700 KB.
# Usage, from the source folder after scripts/build.sh and scripts/web.sh:
#   bash bench/web_figures.sh [RECORDING]...   (default: every kept recording)
set -euo pipefail
cd "$(dirname "$0")/.."
recordings=("$@")
[ ${#recordings[@]} -gt 0 ] || recordings=(tests/recordings/*.bvr)
bench=build/bench_replay
[ -x "$bench" ] || { echo "web_figures.sh: build $bench first (cmake --build build --target bench_replay)"; exit 1; }

# bench_replay's report (median of three runs) of one checker on one recording.
report() {
  "$bench" "$1" "$2" assets
}

# Each checker's CPU includes its start-up (node and the wasm compile, the assets, the sound
# bank), which a short recording hardly amortizes. The game's own CPU per frame is the slope
# between the shortest and the longest recording measured: the start-up cancels out.
printf '%-22s %8s %12s %12s %7s\n' recording frames "desktop us" "wasm us" ratio
rows=()
for recording in "${recordings[@]}"; do
  native_report=$(report "$recording" build/briskvane-replay)
  frames=$(sed -n 's/^recording: .*, \([0-9]*\) frames, .*/\1/p' <<< "$native_report")
  native=$(sed -n 's/^  CPU per frame: *\([0-9.]*\) us$/\1/p' <<< "$native_report")
  wasm=$(report "$recording" build-web/briskvane-replay.js | sed -n 's/^  CPU per frame: *\([0-9.]*\) us$/\1/p')
  printf '%-22s %8s %12s %12s %7s\n' "$(basename "$recording")" "$frames" "$native" "$wasm" \
    "$(awk -v w="$wasm" -v n="$native" 'BEGIN { printf "%.2f", w / n }')"
  rows+=("$frames $native $wasm")
done
if [ ${#rows[@]} -ge 2 ]; then
  printf '%s\n' "${rows[@]}" | sort -n | sed -n '1p;$p' | awk '
    { f[NR] = $1; n[NR] = $1 * $2; w[NR] = $1 * $3 }
    END {
      if (f[2] == f[1]) exit
      dn = (n[2] - n[1]) / (f[2] - f[1]); dw = (w[2] - w[1]) / (f[2] - f[1])
      printf "game CPU per frame, start-up taken out: desktop %.1f us, wasm %.1f us, ratio %.2f\n", dn, dw, dw / dn
      printf "start-up CPU: desktop %.2f s, wasm under node %.2f s\n", (n[1] - dn * f[1]) / 1e6, (w[1] - dw * f[1]) / 1e6
    }'
fi

# What a visit downloads: the page, its script and program, the data and the icons (the kept
# recordings in page/recordings/ are for the tests and are not fetched by a player).
echo
total=0
for file in build-web/page/*; do
  [ -f "$file" ] || continue
  case "$file" in *.gz) continue ;; esac   # the server's compressed copies of the same files
  size=$(gzip -9 -c "$file" | wc -c)
  total=$((total + size))
  printf '%-22s %9d bytes, %9d gzipped\n' "$(basename "$file")" "$(stat -c %s "$file")" "$size"
done
printf '%-22s %9s        %9d gzipped (%d KB)\n' total "" "$total" $((total / 1024))
