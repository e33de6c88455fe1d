#!/usr/bin/env bash
# Throughput through nginx of the instances that tools/with-cluster.sh started: 1000 players, then wrk
# with the mix of bench/server-load.lua (4 top-list reads : 1 score post). With STATIC=1 also the
# top-100 list read straight from the first instance (from memory) beside nginx serving the same
# answer as a static file, in the same run. DURATION, CONNECTIONS, THREADS from the environment.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
duration="${DURATION:-10s}"
connections="${CONNECTIONS:-32}"
threads="${THREADS:-4}"
count="$(wc -w <<<"$ZELLORY_CLUSTER_SERVERS")"
first="${ZELLORY_CLUSTER_SERVERS%% *}"
proxy="${ZELLORY_CLUSTER_URL#http://}"

work="$ZELLORY_CLUSTER_DIR"
# shellcheck source=bench/wrk-measure.sh
source "$here/bench/wrk-measure.sh"

members="$(python3 "$here/bench/server-players.py" "$proxy" "$ZELLORY_CLUSTER_TOKEN" 1000)"
if [[ "${STATIC:-}" == 1 ]]; then
  list="/top-users?app_name=Zellory&limit=100&type=all&country="
  curl -sf -H "x-access-token: $ZELLORY_CLUSTER_TOKEN" "http://$first$list" >"$ZELLORY_CLUSTER_DIR/static/top.json"
  cat >"$ZELLORY_CLUSTER_DIR/token.lua" <<LUA
wrk.headers["x-access-token"] = "$ZELLORY_CLUSTER_TOKEN"
LUA
  echo "  top-100 list ($(wc -c <"$ZELLORY_CLUSTER_DIR/static/top.json") bytes), wrk -t$threads -c$connections -d$duration:"
  ours="$(measure -s "$ZELLORY_CLUSTER_DIR/token.lua" "http://$first$list")"
  theirs="$(measure "$ZELLORY_CLUSTER_URL/static/top.json")"
  echo "    zellory-server, from memory: $ours"
  echo "    nginx, as a static file:     $theirs"
  echo "    the server's rate is $(awk -v a="${ours%% requests*}" -v b="${theirs%% requests*}" \
    'BEGIN { printf "%.0f", 100 * a / b }') % of nginx's"
fi
echo "  $count instance(s) behind nginx, mix: $(BENCH_TOKEN="$ZELLORY_CLUSTER_TOKEN" BENCH_MEMBERS="$members" \
  measure -s "$here/bench/server-load.lua" "$ZELLORY_CLUSTER_URL")"
