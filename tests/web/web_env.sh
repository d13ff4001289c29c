# web_env.sh — what the browser test and the page benchmark share, sourced by both: the
# DevTools client's npm packages, a server for the built page on a free port, an X display for
# the native game, and the clean-up of everything they started.
#
# The caller sets web_tool (its name, for messages) and calls web_cleanup from its EXIT trap.

web_pids=()
web_temp_dirs=()

web_fail() { echo "$web_tool: $*" >&2; exit 1; }

# Each helper process is started with setsid, so its whole group (a server's children, a
# Chromium's renderers) goes with it.
web_cleanup() {
  local pid
  for pid in "${web_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  for pid in "${web_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  local dir
  for dir in "${web_temp_dirs[@]}"; do rm -rf "$dir"; done
}

# web_temp_dir VAR: a fresh folder, removed at the end, its path put in VAR. (Helpers set
# variables rather than print, so that what they start stays known to this shell.)
web_temp_dir() {
  local made   # a name no caller passes
  made="$(mktemp -d "/tmp/briskvane-$web_tool-XXXXXX")"
  web_temp_dirs+=("$made")
  printf -v "$1" '%s' "$made"
}

# web_start COMMAND...: runs it in the background in a group of its own, remembered for the
# clean-up; its process id is in web_last_pid.
web_start() {
  setsid "$@" &
  web_last_pid=$!
  web_pids+=("$web_last_pid")
}

# The Chromium the test drives: Debian's, never a downloaded one.
web_find_chromium() {
  local candidate
  for candidate in "${CHROMIUM:-}" /usr/bin/chromium /usr/bin/chromium-browser; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then
      echo "$candidate"
      return
    fi
  done
  web_fail "no Chromium found (apt-get install chromium, or set CHROMIUM)"
}

# puppeteer-core and pngjs, installed with `npm ci` from TEST_DIR's lock file into
# BUILD/web-test-node (or $BRISKVANE_WEB_TEST_NODE), outside the source folder, and reused while
# the lock file stays the same. Exports NODE_PATH to that node_modules folder.
web_node_modules() {
  local test_dir=$1 build_dir=$2
  command -v node > /dev/null || web_fail "node is missing (apt-get install nodejs npm)"
  command -v npm > /dev/null || web_fail "npm is missing (apt-get install npm)"
  local dir="${BRISKVANE_WEB_TEST_NODE:-$build_dir/web-test-node}"
  local lock="$test_dir/package-lock.json"
  mkdir -p "$dir"
  if ! cmp -s "$lock" "$dir/package-lock.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
    cp "$test_dir/package.json" "$lock" "$dir/"
    # Chromium comes from Debian: puppeteer-core never downloads a browser, and the variable
    # also keeps any other package from trying.
    (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error > npm.log 2>&1) ||
      { rm -f "$dir/package-lock.json"; cat "$dir/npm.log" >&2; web_fail "npm ci failed in $dir"; }
  fi
  export NODE_PATH="$dir/node_modules"
}

# A TCP port nobody listens on at this moment.
web_free_port() {
  node -e 'const s = require("net").createServer(); s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });'
}

# Serves the built page on 127.0.0.1 with the project's own server (scripts/web.sh serve, which
# serves SOURCE/build-web/page) and puts the page's address in web_url. A port taken between the
# choice and the start is met by trying another.
web_serve() {
  local source_dir=$1 page_dir=$2
  [ -f "$page_dir/index.html" ] || web_fail "no page at $page_dir/index.html (bash scripts/web.sh builds it)"
  [ "$(cd "$page_dir" && pwd -P)" = "$(cd "$source_dir" && pwd -P)/build-web/page" ] ||
    web_fail "scripts/web.sh serves $source_dir/build-web/page, not $page_dir"
  local attempt port log dir server
  web_temp_dir dir
  log="$dir/server.log"
  for attempt in 1 2 3 4 5; do
    port="$(web_free_port)"
    web_start bash "$source_dir/scripts/web.sh" serve "$port" > "$log" 2>&1
    server=$web_last_pid
    for _ in $(seq 100); do
      if grep -q "^http://127.0.0.1:$port/" "$log"; then
        web_url="http://127.0.0.1:$port/"
        return
      fi
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    kill -- "-$server" 2>/dev/null || true
  done
  cat "$log" >&2
  web_fail "the page's server did not start"
}

# An X display for the native game: the caller's, or an Xvfb of our own on a number it picks
# itself (a number chosen here could be taken by another run in between).
web_ensure_display() {
  [ -n "${DISPLAY:-}" ] && return
  command -v Xvfb > /dev/null || web_fail "no DISPLAY and no Xvfb (apt-get install xvfb)"
  local dir number_file
  web_temp_dir dir
  number_file="$dir/display"
  web_start Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> "$number_file" > /dev/null 2>&1
  for _ in $(seq 600); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || web_fail "Xvfb did not start"
  export DISPLAY=":$(head -n 1 "$number_file")"
}
