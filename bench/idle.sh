#!/bin/sh
# The game binary as a player starts it, from outside: under a virtual X display with a
# fresh data folder (so the first launch's invite panel is open over the title page), the
# processor time of the process over 10 s after a 3 s start, from /proc/PID/stat, and its
# resident size at the end. Bounded: about 15 s a run.
#   bench/idle.sh [GAME_BINARY]          (default build/quorvane)
set -eu
GAME=${1:-build/quorvane}
[ -x "$GAME" ] || { echo "no $GAME" >&2; exit 1; }
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
cat > "$DIR/measure.sh" <<'INNER'
#!/bin/sh
GAME=$1; DIR=$2
XDG_DATA_HOME="$DIR/data" SDL_AUDIODRIVER=dummy "$GAME" >"$DIR/game.log" 2>&1 &
PID=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
T0=$(ticks); S0=$(date +%s.%N)
sleep 10
T1=$(ticks); S1=$(date +%s.%N)
RSS=$(awk '/VmRSS/ {print $2}' "/proc/$PID/status")
HZ=$(getconf CLK_TCK)
kill "$PID"; wait "$PID" 2>/dev/null || true
awk -v t0="$T0" -v t1="$T1" -v s0="$S0" -v s1="$S1" -v hz="$HZ" -v rss="$RSS" \
  'BEGIN { printf "cores %.3f  rss_MB %.1f\n", (t1 - t0) / hz / (s1 - s0), rss / 1024 }'
grep -m1 'drawing with' "$DIR/game.log" || true
INNER
timeout 60 xvfb-run -a -s '-screen 0 1280x1024x24' sh "$DIR/measure.sh" "$GAME" "$DIR"
