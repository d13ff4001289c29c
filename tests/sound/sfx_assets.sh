#!/usr/bin/env bash
# The committed sound effects: every form in assets/sfx is what sfx_tool builds from its text
# description, and every effect (the rendered forms and the two recordings) is a short 44.1 kHz
# mono 16-bit sound that peaks below full scale.
# Called by CTest as: bash sfx_assets.sh SOURCE_DIR BINARY_DIR
set -euo pipefail
source_dir=$1
binary_dir=$2
tool="$binary_dir/sfx_tool"
sfx="$source_dir/assets/sfx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for text in "$sfx"/src/*.txt; do
    number=$(basename "$text" .txt)
    "$tool" build "$text" "$work/$number.sfs"
    if ! cmp -s "$work/$number.sfs" "$sfx/$number.sfs"; then
        echo "FAIL: assets/sfx/$number.sfs differs from what sfx_tool builds from src/$number.txt"
        failed=1
    fi
    "$tool" render "$sfx/$number.sfs" "$work/$number.wav" > /dev/null
done
cp "$sfx/080.wav" "$sfx/081.wav" "$work/"

for wav in "$work"/*.wav; do
    name=$(basename "$wav")
    length=$(sox --i -D "$wav")
    rate=$(sox --i -r "$wav")
    channels=$(sox --i -c "$wav")
    bits=$(sox --i -b "$wav")
    peak=$(sox "$wav" -n stat 2>&1 | awk '/Maximum amplitude/{max=$3} /Minimum amplitude/{min=-$3}
                                        END{print (max > min ? max : min)}')
    echo "$name: $length s, peak $peak"
    if [ "$rate/$channels/$bits" != "44100/1/16" ]; then
        echo "FAIL: $name is $rate Hz, $channels channels, $bits bits"; failed=1
    fi
    if ! awk -v l="$length" -v p="$peak" 'BEGIN{exit !(l > 0.03 && l < 2.5 && p > 0.1 && p < 0.95)}'; then
        echo "FAIL: $name must last 0.03..2.5 s and peak between 0.1 and 0.95"; failed=1
    fi
done
exit $failed
