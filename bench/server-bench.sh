#!/usr/bin/env bash
# Load benchmark of zellory-server on loopback: wrk runs a mix of top-list reads and best-score posts
# (4:1) against 1000 players, on SQLite and, when $ZELLORY_TEST_PG_URL is set, on PostgreSQL.
# Usage: bench/server-bench.sh [BUILD_DIR]   (DURATION, CONNECTIONS, THREADS, SERVER_THREADS from the environment)
set -euo pipefail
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

run() {
  local engine="$1" database="$2"
  "$server" --port 0 --data-dir "$work/$engine" --token "$token" --database "$database" \
    --address-rate 0 --token-rate 0 --threads "$server_threads" >"$work/$engine.out" 2>"$work/$engine.err" &
  pid=$!
  local address=""
  for _ in $(seq 100); do
    address="$(sed -n 's/^listening on //p' "$work/$engine.out" | head -n 1)"
    [[ -n "$address" ]] && break
    sleep 0.05
  done
  [[ -n "$address" ]] || { cat "$work/$engine.err" >&2; exit 1; }
  local members=""
  for i in $(seq 1000); do
    local country=English
    (( i % 3 == 0 )) && country=German
    id="$(curl -s -H "x-access-token: $token" --data "app_name=Zellory&os=Linux&device_id=bench$i&device_name=bench&user_name=Player$i&time_zone=UTC&country=$country" \
      "http://$address/create-user" | sed -n 's/.*"user_id":"\([A-Za-z0-9]*\)".*/\1/p')"
    curl -s -o /dev/null -H "x-access-token: $token" --data "app_name=Zellory&member_id=$id&score=$((i * 37 % 5000))" \
      "http://$address/high-score"
    members+="$id,"
  done
  echo "== $engine: wrk -t$threads -c$connections -d$duration, server threads $server_threads, 4 top-list reads : 1 score post, 1000 players"
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" wrk -t"$threads" -c"$connections" -d"$duration" --latency \
    -s "$here/bench/server-load.lua" "http://$address" | grep -E 'Requests/sec|Non-2xx|Latency|50%|90%|99%|requests in'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

run sqlite "sqlite:$work/sqlite/leaderboard.sqlite"
if [[ -n "${ZELLORY_TEST_PG_URL:-}" ]]; then
  run postgresql "$ZELLORY_TEST_PG_URL"
else
  echo "== postgresql: skipped (run under tools/with-postgres.sh to include it)"
fi
