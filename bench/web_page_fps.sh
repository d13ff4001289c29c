#!/usr/bin/env bash
# Prints the frames per second the web page reaches in Debian's headless Chromium with WebGL 2 on
# SwiftShader, on the title and in a run, over SECONDS (10) each. A figure, never a pass or fail.
#
#   bash bench/web_page_fps.sh [SOURCE_DIR [SECONDS]]    (after bash scripts/web.sh)
set -euo pipefail
web_tool=web_page_fps
source_dir="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
seconds="${2:-10}"
. "$source_dir/tests/web/web_env.sh"
trap web_cleanup EXIT

web_node_modules "$source_dir" "$source_dir/build-web"
chromium="$(web_find_chromium)"
web_serve "$source_dir" "$source_dir/build-web/page"
web_start node "$source_dir/bench/web_page_fps.js" --url "$web_url" --chromium "$chromium" --seconds "$seconds"
wait "$web_last_pid"
