#!/usr/bin/env bash
# The web page in a real browser: Debian's Chromium, headless, WebGL 2 on SwiftShader, driven
# through the DevTools protocol (browser_test.js says what it checks).
#
#   tests/web/browser_test.sh SOURCE_DIR WEB_BUILD_DIR NATIVE_BUILD_DIR
#
# Before the browser starts, the native game replays the kept title recording under an X
# display (the caller's, or an Xvfb of its own) and saves one frame, the picture the page's
# replay of the same frame is held against. Screenshots go to $BRISKVANE_SHOTS when set (kept),
# else to a folder that is named and kept only when the test fails.
set -euo pipefail
web_tool=browser_test
test_dir="$(cd "$(dirname "$0")" && pwd)"
. "$test_dir/web_env.sh"
trap web_cleanup EXIT

[ $# -eq 3 ] || web_fail "usage: browser_test.sh SOURCE_DIR WEB_BUILD_DIR NATIVE_BUILD_DIR"
source_dir="$(cd "$1" && pwd)"
web_build="$(cd "$2" && pwd)"
native_build="$(cd "$3" && pwd)"
PICTURE_FRAME=120   # a frame of the title after its fade-in: the ticker, the menu and flying enemies

# ------------------------------------------------------------------ the native picture
# The replay reads the assets in the folder it starts in and writes its pictures there. Once the
# picture is whole (its PNG ends with the IEND chunk) the rest of the replay is not needed.
native_picture() {
  local game="$native_build/briskvane" folder sub name
  [ -x "$game" ] || web_fail "no native game at $game"
  web_temp_dir folder
  for sub in gfx shaders sfx; do ln -s "$source_dir/assets/$sub" "$folder/$sub"; done
  web_ensure_display
  name="$(printf 'replay_%06d.png' "$PICTURE_FRAME")"
  native_png="$folder/$name"
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  cd "$folder"
  web_start "$game" \
    --replay "$source_dir/tests/recordings/title.bvr" --pictures-every "$PICTURE_FRAME" > replay.log 2>&1
  cd - > /dev/null
  local game_pid=$web_last_pid
  for _ in $(seq 1200); do
    [ -s "$native_png" ] && [ "$(tail -c 8 "$native_png" | head -c 4 | tr -d '\0')" = IEND ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  # Let it end on its own terms (it removes its private folder on the way out).
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  [ -s "$native_png" ] && [ "$(tail -c 8 "$native_png" | head -c 4 | tr -d '\0')" = IEND ] ||
    { cat "$folder/replay.log" >&2; web_fail "the native replay of title.bvr saved no whole $name in 120 s"; }
}

web_node_modules "$test_dir" "$web_build"
chromium="$(web_find_chromium)"
native_picture
web_serve "$source_dir" "$web_build/page"

if [ -n "${BRISKVANE_SHOTS:-}" ]; then
  shots="$BRISKVANE_SHOTS"
  mkdir -p "$shots"
else
  shots="$(mktemp -d /tmp/briskvane-browser-shots-XXXXXX)"
fi
cp "$native_png" "$shots/native_$(basename "$native_png")"

status=0
web_start node "$test_dir/browser_test.js" --url "$web_url" --native-picture "$native_png" \
  --frame "$PICTURE_FRAME" --shots "$shots" --chromium "$chromium" --native-build "$native_build"
wait "$web_last_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "browser_test: screenshots and pictures are in $shots" >&2
  exit "$status"
fi
[ -n "${BRISKVANE_SHOTS:-}" ] || rm -rf "$shots"
