#!/usr/bin/env bash
# Soak: the real game under an X display, random key presses for a while, and its resident
# memory, threads and open file descriptors sampled every 10 s. Prints one line per sample and
# a summary (first, last, lowest and highest of each). Not a test: run it by hand, e.g.
#
#     Xvfb :121 -screen 0 1600x1200x24 -nolisten tcp &
#     DISPLAY=:121 bash scripts/soak.sh 20          # minutes, default 20
#
# The keys are those of play and of the initials entry, never the menu's up and down: the title
# menu's EXIT must not end the soak. The run folder is a scratch copy of build/run.
set -euo pipefail
minutes=${1:-20}
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
: "${DISPLAY:?needs an X display}"
folder=$(mktemp -d /tmp/briskvane_soak_XXXXXX)
cp -r "$build/run/gfx" "$build/run/shaders" "$build/run/sfx" "$folder/"
cd "$folder"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$build/briskvane" > stdout.txt 2> stderr.txt &
game=$!
trap 'kill $game 2>/dev/null || true; wait $game 2>/dev/null || true; rm -rf "$folder"' EXIT

window=""
for _ in $(seq 100); do
    window=$(xdotool search --all --onlyvisible --pid $game --name '^BRISKVANE$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the game's window never appeared" >&2; exit 1; }

keys=(Left Right a d z z z x Escape F2 F10 space Return b c e f g h m n p r t 1 2 3)
sample() {
    local rss threads fds
    rss=$(awk '/^VmRSS/ {print $2}' /proc/$game/status)
    threads=$(awk '/^Threads/ {print $2}' /proc/$game/status)
    fds=$(ls /proc/$game/fd | wc -l)
    echo "$1 $rss $threads $fds"
}
echo "seconds rss_kb threads fds"
end=$((SECONDS + minutes * 60))
next=$SECONDS
presses=0
while [ $SECONDS -lt $end ]; do
    kill -0 $game 2>/dev/null || { echo "the game ended during the soak" >&2; exit 1; }
    if [ $SECONDS -ge $next ]; then
        sample $SECONDS | tee -a samples.txt
        next=$((next + 10))
    fi
    key=${keys[$((RANDOM % ${#keys[@]}))]}
    xdotool keydown --window "$window" "$key" 2>/dev/null || true
    sleep 0.0$((RANDOM % 9 + 1))
    xdotool keyup --window "$window" "$key" 2>/dev/null || true
    presses=$((presses + 1))
done
sample $SECONDS | tee -a samples.txt
echo "key presses: $presses"
awk 'NR == 1 {for (i = 2; i <= 4; i++) {first[i] = $i; lo[i] = $i; hi[i] = $i}}
     {for (i = 2; i <= 4; i++) {if ($i < lo[i]) lo[i] = $i; if ($i > hi[i]) hi[i] = $i; last[i] = $i}}
     END {split("rss_kb threads fds", name, " ");
          for (i = 2; i <= 4; i++) printf "%-8s first %d last %d min %d max %d\n", name[i - 1], first[i], last[i], lo[i], hi[i]}' samples.txt
kill -TERM $game
start=$SECONDS
wait $game && status=0 || status=$?
echo "SIGTERM: status $status after $((SECONDS - start)) s"
