#!/usr/bin/env bash
# Prints the time the web page takes, in Debian's headless Chromium with WebGL 2 on SwiftShader,
# from a visit's start to the title's first frame, over LOADS (5) loads. A figure, never a pass
# or fail.
#
#   bash bench/web_page_title.sh [SOURCE_DIR [LOADS]]    (after bash scripts/web.sh)
set -euo pipefail
web_tool=web_page_title
bench_dir="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "${1:-$bench_dir/..}" && pwd)"
loads="${2:-5}"
. "$bench_dir/../tests/web/web_env.sh"
trap web_cleanup EXIT

web_node_modules "$bench_dir/../tests/web" "$source_dir/build-web"
chromium="$(web_find_chromium)"
web_serve "$source_dir" "$source_dir/build-web/page"
web_start node "$bench_dir/web_page_title.js" --url "$web_url" --chromium "$chromium" --loads "$loads"
wait "$web_last_pid"
