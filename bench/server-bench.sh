#!/usr/bin/env bash
# Load benchmark of zellory-server on loopback: wrk runs a mix of top-list reads and best-score posts
# (4:1) against 1000 players, on SQLite and, when $ZELLORY_TEST_PG_URL is set, on PostgreSQL. Then, on
# SQLite with 8 server threads: /health and the list while 1000 slow connections are held
# (bench/server-slow-clients.py), and the mix with 8 and with 80 keep-alive connections.
# Usage: bench/server-bench.sh [BUILD_DIR]   (DURATION, CONNECTIONS, THREADS, SERVER_THREADS from the environment)
set -euo pipefail
# Each held connection takes a descriptor.
ulimit -n "$(ulimit -Hn)"
here="$(cd "$(dirname "$0")/.." && pwd)"
server="${1:-$here/build}/bin/zellory-server"
duration="${DURATION:-10s}"
connections="${CONNECTIONS:-32}"
threads="${THREADS:-4}"
server_threads="${SERVER_THREADS:-32}"
token="BenchToken$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
work="$(mktemp -d /tmp/zellory-bench.XXXXXX)"
pid=""
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start() {
  local engine="$1" database="$2" threads_here="$3"
  "$server" --port 0 --data-dir "$work/$engine" --token "$token" --database "$database" \
    --address-rate 0 --token-rate 0 --threads "$threads_here" >"$work/$engine.out" 2>"$work/$engine.err" &
  pid=$!
  address=""
  for _ in $(seq 100); do
    address="$(sed -n 's/^listening on //p' "$work/$engine.out" | head -n 1)"
    [[ -n "$address" ]] && break
    sleep 0.05
  done
  [[ -n "$address" ]] || { cat "$work/$engine.err" >&2; exit 1; }
}

stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

players() {
  members=""
  for i in $(seq 1000); do
    local country=English
    (( i % 3 == 0 )) && country=German
    id="$(curl -s -H "x-access-token: $token" --data "app_name=Zellory&os=Linux&device_id=bench$i&device_name=bench&user_name=Player$i&time_zone=UTC&country=$country" \
      "http://$address/create-user" | sed -n 's/.*"user_id":"\([A-Za-z0-9]*\)".*/\1/p')"
    curl -s -o /dev/null -H "x-access-token: $token" --data "app_name=Zellory&member_id=$id&score=$((i * 37 % 5000))" \
      "http://$address/high-score"
    members+="$id,"
  done
}

mix() {
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" wrk -t"$threads" -c"$1" -d"$duration" --latency \
    -s "$here/bench/server-load.lua" "http://$address" | grep -E "$2"
}

run() {
  local engine="$1" database="$2"
  start "$engine" "$database" "$server_threads"
  players
  echo "== $engine: wrk -t$threads -c$connections -d$duration, server threads $server_threads, 4 top-list reads : 1 score post, 1000 players"
  mix "$connections" 'Requests/sec|Non-2xx|Latency|50%|90%|99%|requests in'
  stop
}

# Slow clients cost no thread: /health and the list keep answering while 1000 are held open.
slow_clients() {
  start slow "sqlite:$work/slow/leaderboard.sqlite" 8
  players
  python3 "$here/bench/server-slow-clients.py" "${address%:*}" "${address#*:}" 1000 22 &
  local holder=$!
  sleep 3
  echo "== 1000 slow connections held (500 send a header line every 3 s, 500 send nothing), server threads 8"
  for path in "/health" "/top-users?app_name=Zellory&limit=100&type=all&country="; do
    echo "-- wrk -t2 -c4 -d8s GET $path"
    wrk -t2 -c4 -d8s --latency -H "x-access-token: $token" "http://$address$path" | grep -E 'Requests/sec|50%|99%|Socket errors'
  done
  wait "$holder"
  echo "== keep-alive clients against 8 server threads: the mix with 8, then with 80 connections"
  for clients in 8 80; do
    echo "-- $clients connections"
    mix "$clients" 'Requests/sec|90%|99%|Socket errors'
  done
  stop
}

run sqlite "sqlite:$work/sqlite/leaderboard.sqlite"
if [[ -n "${ZELLORY_TEST_PG_URL:-}" ]]; then
  run postgresql "$ZELLORY_TEST_PG_URL"
else
  echo "== postgresql: skipped (run under tools/with-postgres.sh to include it)"
fi
slow_clients
