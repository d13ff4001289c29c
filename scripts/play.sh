#!/usr/bin/env bash
# One command from a fresh Debian 12 (as root): install, build, and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh --target briskvane run_folder
cd build/run
exec ../briskvane
