#!/usr/bin/env bash
# Starts the leaderboard server on a loopback port (SQLite in the game's data folder, a fresh local
# access token), runs the game pointed at it, and stops the server when the game exits.
# Usage: tools/run-with-server.sh BIN_DIR [GAME ARGS...]
set -euo pipefail
bin="$1"
shift
data="${XDG_DATA_HOME:-$HOME/.local/share}/zellory/leaderboard"
mkdir -p "$data"
work="$(mktemp -d /tmp/zellory-run.XXXXXX)"
token="$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 24)"
# The token goes to the server in a file and to the game in its environment, never on a command line.
(umask 077 && echo "$token" >"$work/tokens.txt")
pid=""
cleanup() {
  if [[ -n "$pid" ]]; then
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# The seeds' secret stays with the list, so a game started in one run still posts as issued in the next.
secret="$data/seed-secret.txt"
[[ -s "$secret" ]] || (umask 077 && head -c 48 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 40 >"$secret")
"$bin/zellory-server" --port 0 --data-dir "$work" --database "sqlite:$data/leaderboard.sqlite" \
  --seed-secret-file "$secret" >"$work/access.log" 2>"$work/server.log" &
pid=$!
address=""
for _ in $(seq 200); do
  address="$(sed -n 's/^listening on //p' "$work/access.log" | head -n 1)"
  [[ -n "$address" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if [[ -z "$address" ]]; then
  echo "run: the leaderboard server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi
echo "run: leaderboard server on $address ($data/leaderboard.sqlite)" >&2
status=0
ZELLORY_ONLINE_TOKEN="$token" "$bin/zellory" --online "http://$address" "$@" || status=$?
exit "$status"
