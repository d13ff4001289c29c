#!/usr/bin/env bash
# Prints the frames per second the web page reaches in Debian's headless Chromium with WebGL 2 on
# SwiftShader, on the title and in a run, over SECONDS (10) each. A figure, never a pass or fail.
#
#   bash bench/web_page_fps.sh [SOURCE_DIR [SECONDS]]    (after bash scripts/web.sh)
set -euo pipefail
web_tool=web_page_fps
bench_dir="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "${1:-$bench_dir/..}" && pwd)"
seconds="${2:-10}"
. "$bench_dir/../tests/web/web_env.sh"
trap web_cleanup EXIT

web_node_modules "$bench_dir/../tests/web" "$source_dir/build-web"
chromium="$(web_find_chromium)"
web_serve "$source_dir" "$source_dir/build-web/page"
web_start node "$bench_dir/web_page_fps.js" --url "$web_url" --chromium "$chromium" --seconds "$seconds"
wait "$web_last_pid"
