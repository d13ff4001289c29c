#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing BRISKVANE need (run as root):
# the sanitizer and fuzzing build (build-asan) takes clang, its runtimes and llvm-symbolizer; the
# fullscreen test runs a small window manager, evilwm; the Debian package is built with dpkg-dev
# (dpkg-shlibdeps, file) and checked with lintian, desktop-file-utils and appstream.
# Given package names (scripts/web.sh gives the web build's), it installs those instead.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libepoxy-dev libpng-dev
  libgl1-mesa-dri libgl1-mesa-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth x11-utils xdotool imagemagick sox evilwm
  clang llvm libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream
)
[ $# -gt 0 ] && PACKAGES=("$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
