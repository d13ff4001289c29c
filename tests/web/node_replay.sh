#!/usr/bin/env bash
# The replay checker built for the web, under node, on one kept recording: it must replay every
# fingerprint and print the same report, line for line, as the desktop's checker.
# Arguments: the recording, the web build folder and the desktop build folder.
set -euo pipefail
recording=$1
web_build=$2
native_build=$3
assets="$(cd "$(dirname "$0")/../../assets" && pwd)"
native="$native_build/briskvane-replay"
[ -x "$native" ] || { echo "node_replay.sh: no desktop checker at $native (build it first)"; exit 1; }

web_report=$(node "$web_build/briskvane-replay.js" --assets "$assets" "$recording") ||
  { echo "FAILED: the web checker on $recording"; echo "$web_report"; exit 1; }
native_report=$("$native" --assets "$assets" "$recording") ||
  { echo "FAILED: the desktop checker on $recording"; exit 1; }
if [ "$web_report" != "$native_report" ]; then
  echo "FAILED: the web checker reports otherwise than the desktop's on $recording"
  diff <(echo "$native_report") <(echo "$web_report") || true
  exit 1
fi
echo "$web_report"
