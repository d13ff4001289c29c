#!/usr/bin/env bash
# Configures and builds build-asan/: clang, every library and program under AddressSanitizer and
# UndefinedBehaviorSanitizer, plus the libFuzzer harnesses of fuzz/ (BRISKVANE_FUZZ). Extra
# arguments go to cmake --build. -O1 with line tables only: quick to build, and every report
# still names the file and line of each frame.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DBRISKVANE_FUZZ=ON > /dev/null
cmake --build build-asan -j2 "$@"
