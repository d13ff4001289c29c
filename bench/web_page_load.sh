#!/usr/bin/env bash
# Prints what a visit to the web page costs on localhost, through scripts/web.sh serve (which sends
# the precompressed files): the bytes that came over the wire for every request of the page, and
# the time from the start of the navigation to the title's first frames, in Debian's headless
# Chromium with WebGL 2 on SwiftShader. RUNS fresh visits each (default 3; median and range).
# A figure, never a pass or fail; the goal for the download is at most 700 KB.
#
#   bash bench/web_page_load.sh [SOURCE_DIR [RUNS]]    (after bash scripts/web.sh)
set -euo pipefail
web_tool=web_page_load
bench_dir="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "${1:-$bench_dir/..}" && pwd)"
runs="${2:-3}"
. "$bench_dir/../tests/web/web_env.sh"
trap web_cleanup EXIT

web_node_modules "$bench_dir/../tests/web" "$source_dir/build-web"
chromium="$(web_find_chromium)"
web_serve "$source_dir" "$source_dir/build-web/page"
web_start node "$bench_dir/web_page_load.js" --url "$web_url" --chromium "$chromium" --runs "$runs"
wait "$web_last_pid"
