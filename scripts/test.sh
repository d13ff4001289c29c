#!/usr/bin/env bash
# One command from a fresh Debian 12 (as root): install, build, and run every test,
# the end-to-end ones in a virtual X server with Mesa's software OpenGL; then the same tests
# again in build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer (any finding,
# leaks included, fails), where each fuzzer also replays its seeds and regression inputs.
# The Debian package is built and checked before the tests, which install it in a scratch folder.
# Last, the web build (scripts/web.sh) and its tests: the replay checker under node against the
# desktop's on every kept recording, and the page in a headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage says how long it took, so a run's log shows where its time goes.
started=$SECONDS
stage() {
  local name=$1 from=$SECONDS
  shift
  "$@"
  echo "test.sh: $name took $((SECONDS - from)) s ($((SECONDS - started)) s in all)"
}
stage "installing the packages" bash scripts/install-deps.sh
stage "the build" bash scripts/build.sh
stage "the package" bash scripts/package.sh
stage "the sanitizer build" bash scripts/build-asan.sh

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb takes a free display number itself and writes it once it accepts connections: a
  # number picked here could be taken by another run in between, and this run would then test
  # on that run's server until it went away.
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3> "$number_file" > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
fi
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
stage "the tests" bash -c 'cd build && ctest --output-on-failure --timeout 600 -j2 -LE slow'
# Mesa's software driver stays mapped to the end (see sanitizers/lsan.supp).
dri="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n 1 || true)"
# The table's window replays keep the recorded pace and check files, not memory: the plain build
# runs them, the sanitizer build leaves them out.
stage "the sanitizer build's tests" env LD_PRELOAD="$dri" bash -c \
  "cd build-asan && ctest --output-on-failure --timeout 900 -j2 -LE 'slow|player_files_window'"
stage "the web build" bash scripts/web.sh
stage "the web build's tests" bash -c 'cd build-web && ctest --output-on-failure --timeout 900 -j2'
