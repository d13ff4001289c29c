#!/bin/sh
# Rebuilds every committed sound form from its text description:
#   assets/sfx/src/NNN.txt -> assets/sfx/NNN.sfs
# Usage: tools/sfx_tool/make_forms.sh PATH/TO/sfx_tool   (built with the project, e.g. build/sfx_tool)
# With a second argument, a folder, it also renders each form there as NNN.wav for listening.
set -e
tool=${1:?usage: make_forms.sh PATH/TO/sfx_tool [WAV_FOLDER]}
root=$(cd "$(dirname "$0")/../.." && pwd)
for text in "$root"/assets/sfx/src/*.txt; do
    number=$(basename "$text" .txt)
    "$tool" build "$text" "$root/assets/sfx/$number.sfs"
    if [ -n "$2" ]; then
        mkdir -p "$2"
        "$tool" render "$root/assets/sfx/$number.sfs" "$2/$number.wav"
    fi
done
