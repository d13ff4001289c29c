#!/bin/sh
# Remakes the two recorded sounds of the bank (Debian packages espeak-ng and sox):
#   080.wav  the YO! block going down: a voice shouting "YO!"
#   081.wav  the menu confirm: two quick rising square-wave notes
# Run from anywhere; writes into assets/sfx. No dither, so the same tools give the same bytes.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# YO!: a high, fast, loud voice; silence trimmed at both ends, short fades, a touch of drive and a short
# slap echo to make it a shout, then levelled to -3 dB.
espeak-ng -v en-us -p 80 -s 140 -a 200 -w "$tmp/voice.wav" "Yo!"
sox -D "$tmp/voice.wav" -r 44100 -c 1 -b 32 "$tmp/trimmed.wav" \
    silence 1 0.005 1% reverse silence 1 0.005 1% reverse
sox -D "$tmp/trimmed.wav" -b 16 "$out/080.wav" \
    fade 0.005 0 0.06 pitch 200 overdrive 8 echo 0.8 0.7 40 0.25 gain -n -3

# Confirm: 880 Hz then 1320 Hz, the second note ringing out; peak about -8 dB.
sox -D -n -r 44100 -c 1 -b 16 "$tmp/a.wav" synth 0.06 square 880 fade 0.002 0.06 0.01 vol 0.4
sox -D -n -r 44100 -c 1 -b 16 "$tmp/b.wav" synth 0.16 square 1320 fade 0.002 0.16 0.12 vol 0.4
sox -D "$tmp/a.wav" "$tmp/b.wav" "$out/081.wav"
