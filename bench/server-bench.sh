#!/usr/bin/env bash
# Load benchmark of zellory-server on loopback with wrk, 1000 players made first: the mix of
# bench/server-load.lua (4 top-list reads : 1 best-score post), posts alone and the top-100 list alone
# (served from memory), on SQLite and, when $ZELLORY_TEST_PG_URL is set, on PostgreSQL with the CPU time
# each request costs the server and the database. On SQLite with 8 server threads: /health and the list
# while 1000 slow connections are held (bench/server-slow-clients.py), and the mix with 8 and with 80
# keep-alive connections. Then, with PostgreSQL and nginx, one, two and three instances behind nginx
# (tools/with-cluster.sh, bench/server-cluster-bench.sh), the first run with nginx serving the same list
# as a static file beside the instance.
# Usage: bench/server-bench.sh [BUILD_DIR]   (DURATION, CONNECTIONS, THREADS, SERVER_THREADS from the environment)
set -euo pipefail
# Each held connection takes a descriptor.
ulimit -n "$(ulimit -Hn)"
here="$(cd "$(dirname "$0")/.." && pwd)"
server="$(cd "${1:-$here/build}" && pwd)/bin/zellory-server"
# A greedy game of 986 landings on the Hexagon board, to post with its record.
read -r game_record game_score < <("$(dirname "$server")/zellory" --simulate greedy --board Hexagon --games 1 \
  --seed 3 --records | python3 -c 'import json, sys; g = json.loads(sys.stdin.readline()); print(g["record"], g["score"])')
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
# shellcheck source=bench/wrk-measure.sh
source "$here/bench/wrk-measure.sh"
list="/top-users?app_name=Zellory&limit=100&type=all&country="
printf 'wrk.headers["x-access-token"] = "%s"\n' "$token" >"$work/token.lua"

# LABEL PIDS -- WRK_ARGS: the figures and the CPU time per request of the processes PIDS (and children).
costed() {
  local label="$1" server_pid="$2" database_pid="$3"
  shift 3
  local tick server_before database_before line requests
  tick="$(getconf CLK_TCK)"
  server_before="$(cpu_ticks "$server_pid")"
  database_before="$([[ -n "$database_pid" ]] && cpu_ticks "$database_pid" || echo 0)"
  line="$(measure "$@")"
  requests="$(cat "$work/requests")"
  local cost
  cost="$(awk -v s="$(( $(cpu_ticks "$server_pid") - server_before ))" -v n="$requests" -v t="$tick" \
    'BEGIN { printf "server %.0f us", s * 1e6 / t / n }')"
  if [[ -n "$database_pid" ]]; then
    cost+="$(awk -v d="$(( $(cpu_ticks "$database_pid") - database_before ))" -v n="$requests" -v t="$tick" \
      'BEGIN { printf ", PostgreSQL %.0f us", d * 1e6 / t / n }')"
  fi
  printf '  %-24s %s; CPU per request: %s\n' "$label" "$line" "$cost"
}

start() {
  local engine="$1" database="$2" threads_here="$3"
  "$server" --port 0 --data-dir "$work/$engine" --token "$token" --database "$database" \
    --address-rate 0 --token-rate 0 --threads "$threads_here" --allow-unverified \
    >"$work/$engine.out" 2>"$work/$engine.err" &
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

run() {
  local engine="$1" database="$2" postmaster=""
  start "$engine" "$database" "$server_threads"
  if [[ "$engine" == postgresql ]]; then
    postmaster="$(head -n 1 "$(psql -XAtq "$database" -c 'SHOW data_directory')/postmaster.pid")"
  fi
  local members
  members="$(python3 "$here/bench/server-players.py" "$address" "$token" 1000)"
  echo "== $engine: wrk -t$threads -c$connections -d$duration, server threads $server_threads, 1000 players"
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" costed "mix (4 reads : 1 post)" "$pid" "$postmaster" \
    -s "$here/bench/server-load.lua" "http://$address"
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" BENCH_READS=0 costed "posts only" "$pid" "$postmaster" \
    -s "$here/bench/server-load.lua" "http://$address"
  # The same score each time, bare and then with its 986-landing record played again on every post.
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" BENCH_READS=0 BENCH_SCORE="$game_score" BENCH_RECORD="" \
    costed "posts, no record" "$pid" "$postmaster" -s "$here/bench/server-load.lua" "http://$address"
  BENCH_TOKEN="$token" BENCH_MEMBERS="$members" BENCH_READS=0 BENCH_SCORE="$game_score" BENCH_RECORD="$game_record" \
    costed "posts, record verified" "$pid" "$postmaster" -s "$here/bench/server-load.lua" "http://$address"
  costed "top-100 list only" "$pid" "$postmaster" -s "$work/token.lua" "http://$address$list"
  stop
}

# Slow clients cost no thread: /health and the list keep answering while 1000 are held open.
slow_clients() {
  start slow "sqlite:$work/slow/leaderboard.sqlite" 8
  local members
  members="$(python3 "$here/bench/server-players.py" "$address" "$token" 1000)"
  python3 "$here/bench/server-slow-clients.py" "${address%:*}" "${address#*:}" 1000 22 &
  local holder=$!
  sleep 3
  echo "== 1000 slow connections held (500 send a header line every 3 s, 500 send nothing), server threads 8"
  for path in "/health" "$list"; do
    echo "-- wrk -t2 -c4 -d8s GET $path"
    wrk -t2 -c4 -d8s --latency -H "x-access-token: $token" "http://$address$path" | grep -E 'Requests/sec|50%|99%|Socket errors'
  done
  wait "$holder"
  echo "== keep-alive clients against 8 server threads: the mix with 8, then with 80 connections"
  local connections
  for connections in 8 80; do
    printf '  %-24s %s\n' "$connections connections" \
      "$(BENCH_TOKEN="$token" BENCH_MEMBERS="$members" measure -s "$here/bench/server-load.lua" "http://$address")"
  done
  stop
}

run sqlite "sqlite:$work/sqlite/leaderboard.sqlite"
slow_clients
if [[ -z "${ZELLORY_TEST_PG_URL:-}" ]]; then
  echo "== postgresql and several instances: skipped (run under tools/with-postgres.sh to include them)"
  exit 0
fi
run postgresql "$ZELLORY_TEST_PG_URL"
echo "== several instances on one PostgreSQL behind nginx (reads from memory up to 1 s old)"
for count in 1 2 3; do
  STATIC="$([[ "$count" == 1 ]] && echo 1 || true)" ZELLORY_SERVER_BIN="$server" \
    ZELLORY_SERVER_ARGS="--address-rate 0 --token-rate 0 --threads $server_threads --allow-unverified" \
    "$here/tools/with-cluster.sh" "$count" "$here/bench/server-cluster-bench.sh" 2>/dev/null
done
