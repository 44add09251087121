#!/usr/bin/env bash
# Load on the local server: wrk with 200 open HTTPS connections for 10 s on
# loopback, fetching the time file and the daily-puzzle file in turn, then each
# alone, then the backend poll (CheckAllNeeded.php, a form POST). Builds the server
# if needed; uses a temporary data folder; the per-address rate limit is off.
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
XDG_DATA_HOME="$DATA" "$BUILD_DIR/quorvane-server" --port 0 --rate 0 --control >"$OUT" &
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
echo "== backend poll (POST CheckAllNeeded.php)"
CA="$DATA/quorvane-server/ca.pem"
BASE="$URL/GamesApk/quorvane/InviteFriends"
CODE=$(curl -s --cacert "$CA" -d Mobile-CodPost=bench-device "$BASE/CreateInviteCod.php" | cut -d, -f1)
TOKEN="X-Control-Token: $(cat "$DATA/quorvane-server/control-token")"
curl -s --cacert "$CA" -H "$TOKEN" -d "code=$CODE&count=3" "$URL/control/invitees" >/dev/null
curl -s --cacert "$CA" -H "$TOKEN" -d "code=Bench_1&coins=100&uses=50" "$URL/control/giftcode" >/dev/null
echo "reply: $(curl -s --cacert "$CA" -d "Invite-CodPost=$CODE" "$BASE/CheckAllNeeded.php")"
CODE=$CODE wrk -t4 -c"$CONNS" -d"${SECS}s" --latency --timeout 5s -s bench/poll.lua "$BASE/CheckAllNeeded.php"
