#!/usr/bin/env bash
# Runs a command against N zellory-server instances on one PostgreSQL database behind nginx, all on
# loopback: a fresh schema on the cluster at $ZELLORY_TEST_PG_URL (see tools/with-postgres.sh), the
# instances on ports they pick, nginx on a free port with its configuration in a temporary folder.
# Everything is stopped and removed at the end. The command finds:
#   ZELLORY_CLUSTER_URL     http://127.0.0.1:PORT, nginx balancing over the instances
#   ZELLORY_CLUSTER_PIDS    the instances' process ids, in order (a test may kill one)
#   ZELLORY_CLUSTER_SERVERS their HOST:PORT addresses, in the same order
#   ZELLORY_CLUSTER_TOKEN   the access token (app "Zellory")
#   ZELLORY_CLUSTER_DB      the database URL with the schema chosen (for psql)
#   ZELLORY_CLUSTER_DIR     the temporary folder; nginx serves its static/ files under /static/
# Usage: tools/with-cluster.sh N COMMAND [ARGS...]
#   ZELLORY_SERVER_BIN (default build/bin/zellory-server), ZELLORY_SERVER_ARGS (extra instance
#   arguments), NGINX_WORKERS (default auto), PROXY_RATE and PROXY_BURST (nginx's own per-address
#   limit, as in the README; default none). Exits 77 (skipped) without PostgreSQL or nginx.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
count="$1"
shift
server="${ZELLORY_SERVER_BIN:-$here/build/bin/zellory-server}"
nginx="$(command -v nginx || echo /usr/sbin/nginx)"
if [[ -z "${ZELLORY_TEST_PG_URL:-}" ]]; then
  echo "with-cluster: skipped, ZELLORY_TEST_PG_URL is not set (run under tools/with-postgres.sh)" >&2
  exit 77
fi
if [[ ! -x "$nginx" ]]; then
  echo "with-cluster: skipped, nginx is not installed (apt-get install nginx)" >&2
  exit 77
fi

dir="$(mktemp -d /tmp/zellory-cluster.XXXXXX)"
schema="cluster_$(head -c 6 /dev/urandom | od -An -tx1 | tr -d ' \n')"
pids=()
stop() {
  local pid
  [[ -f "$dir/nginx.pid" ]] && kill "$(cat "$dir/nginx.pid")" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  psql -q "$ZELLORY_TEST_PG_URL" -c "DROP SCHEMA IF EXISTS $schema CASCADE" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM INT

psql -q "$ZELLORY_TEST_PG_URL" -c "CREATE SCHEMA $schema" >/dev/null
joint='?'
[[ "$ZELLORY_TEST_PG_URL" == *\?* ]] && joint='&'
database="$ZELLORY_TEST_PG_URL${joint}options=-csearch_path%3D$schema"
token="${ZELLORY_CLUSTER_TOKEN:-Cluster$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')}"

servers=()
upstream=""
for i in $(seq "$count"); do
  mkdir -p "$dir/instance$i"
  # shellcheck disable=SC2086
  ZELLORY_DATABASE_URL="$database" "$server" --port 0 --data-dir "$dir/instance$i" --token "$token" \
    --trusted-proxy 127.0.0.1 ${ZELLORY_SERVER_ARGS:-} >"$dir/instance$i.out" 2>"$dir/instance$i.err" &
  pids+=($!)
done
for i in $(seq "$count"); do
  address=""
  for _ in $(seq 200); do
    address="$(sed -n 's/^listening on //p' "$dir/instance$i.out" | head -n 1)"
    [[ -n "$address" ]] && break
    sleep 0.05
  done
  [[ -n "$address" ]] || { echo "with-cluster: instance $i did not start:" >&2; cat "$dir/instance$i.err" >&2; exit 1; }
  servers+=("$address")
  upstream+="    server $address max_fails=${PROXY_MAX_FAILS:-1} fail_timeout=2s;"$'\n'
done

mkdir -p "$dir/static" "$dir/temp"
# Workers of a master started as root would run as nobody, who cannot read the private folder.
user=""
[[ "$(id -u)" -eq 0 ]] && user="user root;"
zone=""
limit=""
if [[ -n "${PROXY_RATE:-}" ]]; then
  zone="limit_req_zone \$binary_remote_addr zone=per_address:10m rate=${PROXY_RATE}r/s; limit_req_status 429;"
  limit="limit_req zone=per_address burst=${PROXY_BURST:-40} nodelay;"
fi
started=""
# A port below the kernel's range for outgoing connections, which the load itself fills.
lowest_outgoing="$(awk '{ print $1 }' /proc/sys/net/ipv4/ip_local_port_range)"
for _ in 1 2 3 4 5 6 7 8; do
  port=$((10000 + RANDOM % (lowest_outgoing - 10000)))
  cat >"$dir/nginx.conf" <<EOF
$user
worker_processes ${NGINX_WORKERS:-auto};
pid $dir/nginx.pid;
error_log $dir/nginx-error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $dir/temp/body;
  proxy_temp_path $dir/temp/proxy;
  fastcgi_temp_path $dir/temp/fastcgi;
  uwsgi_temp_path $dir/temp/uwsgi;
  scgi_temp_path $dir/temp/scgi;
  $zone
  upstream zellory {
$upstream    keepalive ${PROXY_KEEPALIVE:-16};
  }
  server {
    listen 127.0.0.1:$port reuseport;
    client_max_body_size 4k;
    location /static/ { root $dir; }
    location / {
      $limit
      proxy_pass http://zellory;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
      # A request an instance never answered goes to the next; a post it may have stored does not.
      proxy_next_upstream error timeout http_502 http_503;
      proxy_connect_timeout 1s;
    }
  }
}
EOF
  if "$nginx" -p "$dir" -c "$dir/nginx.conf" -e "$dir/nginx-error.log" 2>>"$dir/nginx-start.log"; then
    started=yes
    break
  fi
done
if [[ -z "$started" ]]; then
  echo "with-cluster: nginx did not start:" >&2
  cat "$dir/nginx-start.log" "$dir/nginx-error.log" >&2 || true
  exit 1
fi
for _ in $(seq 100); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/health" && break
  sleep 0.05
done

export ZELLORY_CLUSTER_URL="http://127.0.0.1:$port"
export ZELLORY_CLUSTER_PIDS="${pids[*]}"
export ZELLORY_CLUSTER_SERVERS="${servers[*]}"
export ZELLORY_CLUSTER_TOKEN="$token"
export ZELLORY_CLUSTER_DB="$database"
export ZELLORY_CLUSTER_DIR="$dir"
echo "with-cluster: $count instance(s) (${servers[*]}) behind nginx on 127.0.0.1:$port" >&2
status=0
"$@" || status=$?
exit "$status"
