#!/usr/bin/env bash
# Runs a command with a throw-away PostgreSQL cluster: created in a temporary folder, reachable at
# $ZELLORY_TEST_PG_URL on a loopback port for the command's run, stopped and deleted afterwards.
# Usage: tools/with-postgres.sh COMMAND [ARGS...]
set -euo pipefail
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [[ -z "$bin" || ! -x "$bin/initdb" ]]; then
  echo "with-postgres: PostgreSQL is not installed (apt-get install postgresql)" >&2
  exit 1
fi
dir="$(mktemp -d /tmp/zellory-pg.XXXXXX)"
# PostgreSQL refuses to run as root: the cluster then belongs to the postgres user.
as=()
if [[ "$(id -u)" -eq 0 ]]; then
  chown postgres "$dir"
  as=(runuser -u postgres --)
fi
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -s stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
"${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U zellory >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
started=""
for _ in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 30000))
  if "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w -s \
      -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null 2>&1; then
    started=yes
    break
  fi
done
if [[ -z "$started" ]]; then
  echo "with-postgres: the cluster did not start:" >&2
  cat "$dir/log" >&2 || true
  exit 1
fi
export ZELLORY_TEST_PG_URL="postgresql://zellory@127.0.0.1:$port/postgres"
echo "with-postgres: PostgreSQL ($("$bin/postgres" --version | awk '{print $3}')) on 127.0.0.1:$port" >&2
status=0
"$@" || status=$?
exit "$status"
