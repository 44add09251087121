#!/usr/bin/env bash
# Load on the local server: wrk with 200 open HTTPS connections for 10 s on
# loopback, fetching the time file and the daily-puzzle file in turn, then each
# alone. Builds the server if needed; uses a temporary data folder.
#   bench/server.sh [seconds] [connections]
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${1:-10}
CONNS=${2:-200}
BUILD_DIR=${BUILD_DIR:-build}
[ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target quorvane-server >/dev/null
command -v wrk >/dev/null || { echo "wrk is missing: scripts/setup installs it" >&2; exit 1; }

DATA=$(mktemp -d)
OUT="$DATA/out"
XDG_DATA_HOME="$DATA" "$BUILD_DIR/quorvane-server" --port 0 >"$OUT" &
PID=$!
trap 'kill $PID 2>/dev/null; wait $PID 2>/dev/null; rm -rf "$DATA"' EXIT
for _ in $(seq 100); do grep -q listening "$OUT" && break; sleep 0.05; done
PORT=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$OUT")
[ -n "$PORT" ] || { echo "the server did not start" >&2; exit 1; }
URL="https://127.0.0.1:$PORT"

echo "== both files in turn"
wrk -t4 -c"$CONNS" -d"${SECS}s" --latency --timeout 5s -s bench/server.lua "$URL"
echo "== time file"
wrk -t4 -c"$CONNS" -d"${SECS}s" --latency --timeout 5s "$URL/GamesApk/time/QuorvaneData.php"
echo "== daily-puzzle file"
wrk -t4 -c"$CONNS" -d"${SECS}s" --latency --timeout 5s "$URL/GamesApk/quorvane/GameRozaneh%20New.php"
