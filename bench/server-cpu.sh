#!/usr/bin/env bash
# Requests per second of server CPU: quorvane-server beside the single-threaded Node
# HTTPS reference (bench/node-reference.js) serving the same bytes, in the same run,
# on loopback with wrk (keep-alive connections), for the time file, the daily-puzzle
# file and the backend poll; then new TLS connections per CPU-second (one request per
# connection). CPU is the server process's user + system time from /proc.
#   bench/server-cpu.sh [SERVER_BINARY ...]      (default: build/quorvane-server)
# SECS (10), CONNS (200) and ROUNDS (1) in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
SECS=${SECS:-10}
CONNS=${CONNS:-200}
ROUNDS=${ROUNDS:-1}
BINS=("$@")
[ ${#BINS[@]} -gt 0 ] || BINS=(build/quorvane-server)
command -v wrk >/dev/null || { echo "wrk is missing: scripts/setup installs it" >&2; exit 1; }
command -v node >/dev/null || { echo "node is missing" >&2; exit 1; }
TICK=$(getconf CLK_TCK)

WORK=$(mktemp -d)
PIDS=()
trap 'for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$WORK"' EXIT

# start NAME COMMAND...: runs it, waits for "listening on 127.0.0.1:PORT", sets PORT and PID.
start() {
  local name=$1; shift
  "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  PID=$!
  PIDS+=("$PID")
  for _ in $(seq 200); do grep -q listening "$WORK/$name.out" && break; sleep 0.05; done
  PORT=$(sed -n 's/^listening on 127.0.0.1:\([0-9]*\)$/\1/p' "$WORK/$name.out")
  [ -n "$PORT" ] || { echo "$name did not start" >&2; cat "$WORK/$name.err" >&2; exit 1; }
}
cpu() { awk -v t="$TICK" '{printf "%.3f", ($14 + $15) / t}' "/proc/$1/stat"; }

declare -A URLS
names=()
i=0
for bin in "${BINS[@]}"; do
  i=$((i + 1))
  name="server$i"
  mkdir -p "$WORK/$name"
  args=(--port 0 --rate 0 --control)
  start "$name" env XDG_DATA_HOME="$WORK/$name" "$bin" "${args[@]}"
  eval "PID_$name=$PID"
  D="$WORK/$name/quorvane-server"
  URL="https://127.0.0.1:$PORT"
  TOKEN="X-Control-Token: $(cat "$D/control-token" 2>/dev/null || true)"
  BASE="$URL/GamesApk/quorvane/InviteFriends"
  CODE=$(curl -s --cacert "$D/ca.pem" -d Mobile-CodPost=bench-device "$BASE/CreateInviteCod.php" | cut -d, -f1)
  curl -s --cacert "$D/ca.pem" -H "$TOKEN" -d "code=$CODE&count=3" "$URL/control/invitees" >/dev/null
  curl -s --cacert "$D/ca.pem" -H "$TOKEN" -d "code=Bench_1&coins=100&uses=50" "$URL/control/giftcode" >/dev/null
  eval "URL_$name=$URL; CODE_$name=$CODE"
  names+=("$name")
  if [ "$i" = 1 ]; then
    curl -s --cacert "$D/ca.pem" -o "$WORK/time" "$URL/GamesApk/time/QuorvaneData.php"
    curl -s --cacert "$D/ca.pem" -o "$WORK/daily" "$URL/GamesApk/quorvane/GameRozaneh%20New.php"
    curl -s --cacert "$D/ca.pem" -o "$WORK/poll" -d "Invite-CodPost=$CODE" "$BASE/CheckAllNeeded.php"
    echo "poll reply: $(cat "$WORK/poll"); time file $(wc -c <"$WORK/time") bytes, daily file $(wc -c <"$WORK/daily") bytes"
    start node node bench/node-reference.js "$D/server.pem" "$D/server-key.pem" "$WORK/time" "$WORK/daily" "$WORK/poll"
    PID_node=$PID
    URL_node="https://127.0.0.1:$PORT"
    CODE_node=$CODE
  fi
done
names=(node "${names[@]}")

# run NAME WHAT [wrk options]: prints "requests cpu_seconds p99"
run() {
  local name=$1 what=$2; shift 2
  local pid url code path script=()
  eval "pid=\$PID_$name; url=\$URL_$name; code=\$CODE_$name"
  case "$what" in
    time) path=/GamesApk/time/QuorvaneData.php ;;
    daily) path=/GamesApk/quorvane/GameRozaneh%20New.php ;;
    poll) path=/GamesApk/quorvane/InviteFriends/CheckAllNeeded.php; script=(-s bench/poll.lua) ;;
    connect) path=/GamesApk/time/QuorvaneData.php ;;
  esac
  local before after out
  before=$(cpu "$pid")
  out=$(CODE=$code wrk -t4 -c"$CONNS" -d"${SECS}s" --latency --timeout 5s "${script[@]}" "$@" "$url$path")
  after=$(cpu "$pid")
  local n p99 errs
  n=$(echo "$out" | sed -n 's/^ *\([0-9]*\) requests in.*/\1/p')
  p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
  errs=$(echo "$out" | grep -E 'Socket errors|Non-2xx' | tr -s ' ' | tr '\n' ';' || true)
  echo "$n $(awk -v a="$after" -v b="$before" 'BEGIN {printf "%.2f", a - b}') $p99 $errs"
}

printf '%-8s %-8s %10s %8s %12s %8s %9s  %s\n' what who requests cpu_s per_cpu_s ratio p99 errors
for round in $(seq "$ROUNDS"); do
  for what in time daily poll connect; do
    ref=""
    for name in "${names[@]}"; do
      extra=()
      [ "$what" = connect ] && extra=(-H "Connection: close")
      read -r n c p99 errs < <(run "$name" "$what" "${extra[@]}")
      rate=$(awk -v n="$n" -v c="$c" 'BEGIN {printf "%.0f", (c > 0 ? n / c : 0)}')
      [ "$name" = node ] && ref=$rate
      ratio=$(awk -v r="$rate" -v f="$ref" 'BEGIN {printf "%.2f", (f > 0 ? r / f : 0)}')
      printf '%-8s %-8s %10s %8s %12s %8s %9s  %s\n' "$what" "$name" "$n" "$c" "$rate" "$ratio" "$p99" "$errs"
    done
  done
done
