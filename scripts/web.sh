#!/usr/bin/env bash
# BRISKVANE in the browser.
#   bash scripts/web.sh               installs what the web build needs (Debian's emscripten and
#                                     node), builds SDL2, libpng and zlib with emcc once per source
#                                     version, then the page into build-web/page/ and the replay
#                                     checker for node into build-web/
#   bash scripts/web.sh serve [PORT]  serves build-web/page on http://127.0.0.1:PORT/ (8080)
# The libraries' prefix is kept in $BRISKVANE_WEB_CACHE (default build-web/cache) and reused
# while Debian's source versions stay the same (a fresh clone builds it once, in about five
# minutes on two cores).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "serve" ]; then
  exec node scripts/web/serve.js build-web/page "${2:-8080}"
fi

# Debian's emscripten brings node; dpkg-dev unpacks the libraries' source packages; the browser
# test drives Debian's chromium.
bash scripts/install-deps.sh emscripten nodejs dpkg-dev chromium

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# emcc's JavaScript optimizer needs Debian's node-acorn, in /usr/share/nodejs, which a node
# installed from elsewhere does not search.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cache="${BRISKVANE_WEB_CACHE:-build-web/cache}"
prefix="$(bash scripts/web/build_prefix.sh "$cache" | tail -n 1)"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBRISKVANE_WEB_PREFIX="$prefix" > /dev/null
cmake --build build-web -j2 "$@"
