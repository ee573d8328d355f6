#!/usr/bin/env bash
# Figures for several vault-servers behind nginx (packaging/nginx/vault-balancer.conf), in one run:
#   - saves and fetches per second through nginx with one server behind it, and with two, both on one
#     PostgreSQL (and one Redis for the chat), 64 connections, 1,000 players with 7 KB snapshots;
#   - the time from one server's death (SIGKILL) under a save load to nginx sending everything to the
#     other: the last reply that failed after the kill, and the last attempt nginx made on the dead
#     server before it stopped trying (max_fails), read from nginx's access log.
# Everything runs on loopback, in a folder of its own that is removed at the end.
# Needs a built tree (cmake --build BUILD --target vault-server vault-load), PostgreSQL, Redis and nginx
# (scripts/install-deps.sh).
#
#   bench/server/run-balancer.sh [BUILD] (default: build)
#   SECONDS_PER_RUN=10 bench/server/run-balancer.sh build
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
BIN="$BUILD/bin"
RUN_SECONDS=${SECONDS_PER_RUN:-10}
PLAYERS=1000
CONNECTIONS=64
for tool in vault-server vault-load; do
  if [ ! -x "$BIN/$tool" ]; then
    echo "run-balancer: $BIN/$tool is missing; build it first" >&2
    exit 1
  fi
done
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
[ -x "$NGINX" ] || { echo "run-balancer: nginx is not installed (scripts/install-deps.sh)" >&2; exit 1; }
REDIS=$(command -v redis-server || true)
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
[ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] || { echo "run-balancer: PostgreSQL is not installed" >&2; exit 1; }
BIN=$(cd "$BIN" && pwd)
WORK=$(mktemp -d "${LOAD_DIR:-$BUILD}/vault-balancer-XXXXXX")
WORK=$(cd "$WORK" && pwd)
chmod 755 "$WORK"
DATA=$(pwd)/data
CONFIG=$(pwd)/packaging/nginx/vault-balancer.conf

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  for conf in "$WORK"/nginx-*/nginx.conf; do
    [ -f "$conf" ] && "$NGINX" -p "$(dirname "$conf")" -c "$conf" -s stop 2>/dev/null || true
  done
  if [ -d "$WORK/pg/data" ]; then
    as_postgres "$pg_bin/pg_ctl" -D "$WORK/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

BENCH_NAME=run-balancer
source "$(dirname "$0")/server-bench.sh"

# start_nginx NAME PORT SERVER_PORT...: nginx with the repository's file, its upstream lines pointed at
# the given servers (the example's other lines removed) and its listen address at PORT.
start_nginx() {
  local name=$1 port=$2
  shift 2
  local dir="$WORK/nginx-$name"
  mkdir -p "$dir"
  local servers=""
  for s in "$@"; do servers+="    server 127.0.0.1:$s max_fails=3 fail_timeout=10s;\n"; done
  awk -v servers="$servers" '
    /^ *server [0-9.]+:[0-9]+/ { if (!done) { printf "%s", servers; done = 1 } next }
    { print }' "$CONFIG" | sed "s/listen 80;/listen 127.0.0.1:$port;/" >"$dir/vault.conf"
  local user=""
  [ "$(id -u)" -eq 0 ] && user="user root;"
  cat >"$dir/nginx.conf" <<CONF
worker_processes 4;
$user
pid $dir/nginx.pid;
error_log $dir/error.log warn;
events { worker_connections 4096; }
http {
  log_format timed '\$msec \$status \$upstream_addr';
  access_log $dir/access.log timed;
  # vault-load keeps its 64 connections for the whole run (a game makes a few requests per connection).
  keepalive_requests 1000000;
  client_body_temp_path $dir/body; proxy_temp_path $dir/proxy; fastcgi_temp_path $dir/fastcgi;
  uwsgi_temp_path $dir/uwsgi; scgi_temp_path $dir/scgi;
  include $dir/vault.conf;
}
CONF
  "$NGINX" -p "$dir" -c "$dir/nginx.conf"
  for _ in $(seq 1 100); do
    curl -fsS "http://127.0.0.1:$port/health/live" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "run-balancer: nginx did not start:" >&2
  cat "$dir/error.log" >&2
  exit 1
}

echo "== machine: $(nproc) cores, $(uname -r); $(nginx -v 2>&1); PostgreSQL $("$pg_bin/postgres" --version | awk '{print $3}')"
mkdir -p "$WORK/pg"
if [ "$(id -u)" -eq 0 ]; then chown postgres: "$WORK/pg"; fi
chmod 700 "$WORK/pg"
pg_port=$(free_port)
as_postgres "$pg_bin/initdb" -D "$WORK/pg/data" -U postgres -A trust -E UTF8 --locale=C >"$WORK/initdb.log" 2>&1
as_postgres "$pg_bin/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $WORK/pg -c max_connections=200 -c shared_buffers=256MB" start >/dev/null
DB="postgresql://postgres@127.0.0.1:$pg_port/postgres"
redis_flag=()
if [ -n "$REDIS" ]; then
  redis_port=$(free_port)
  "$REDIS" --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no >"$WORK/redis.log" 2>&1 &
  pids+=($!)
  sleep 0.3
  redis_flag=(--redis "redis://127.0.0.1:$redis_port")
fi

start_vault "$WORK/a.log" "${MANY_PLAYERS[@]}" --db "$DB" "${redis_flag[@]}" --client-address forwarded-for
A_PORT=$SERVER_PORT A_PID=$SERVER_PID
start_vault "$WORK/b.log" "${MANY_PLAYERS[@]}" --db "$DB" "${redis_flag[@]}" --client-address forwarded-for
B_PORT=$SERVER_PORT B_PID=$SERVER_PID
ONE=$(free_port)
start_nginx one "$ONE" "$A_PORT"
TWO=$(free_port)
start_nginx two "$TWO" "$A_PORT" "$B_PORT"

echo "== through nginx, $CONNECTIONS connections, one server behind it and two (same run, same database)"
"$BIN/vault-load" prepare --port "$TWO" --players "$PLAYERS" >/dev/null
for round in 1 2; do
  echo "round $round"
  echo "  saves, one server:   $("$BIN/vault-load" saves --port "$ONE" --players "$PLAYERS" --connections "$CONNECTIONS" --seconds "$RUN_SECONDS")"
  echo "  saves, two servers:  $("$BIN/vault-load" saves --port "$TWO" --players "$PLAYERS" --connections "$CONNECTIONS" --seconds "$RUN_SECONDS")"
  echo "  fetches, one server:  $("$BIN/vault-load" fetches --port "$ONE" --players "$PLAYERS" --connections "$CONNECTIONS" --seconds "$RUN_SECONDS")"
  echo "  fetches, two servers: $("$BIN/vault-load" fetches --port "$TWO" --players "$PLAYERS" --connections "$CONNECTIONS" --seconds "$RUN_SECONDS")"
done

echo "== one server killed under saves through nginx (two servers)"
log="$WORK/nginx-two/access.log"
: >"$log"
"$BIN/vault-load" saves --port "$TWO" --players "$PLAYERS" --connections "$CONNECTIONS" --seconds 6 >"$WORK/kill-load.txt" &
load=$!
sleep 2
killed_at=$(date +%s.%N)
kill -9 "$B_PID"
wait "$load" || true
echo "  the load: $(cat "$WORK/kill-load.txt")"
awk -v killed="$killed_at" -v dead="127.0.0.1:$B_PORT" '
  $1 >= killed {
    after++
    if ($2 != 200) { failed++; lastFailed = $1 }
    if (index($0, dead) > 0) { tried++; lastTried = $1 }
  }
  END {
    printf "  after the kill: %d requests, %d answered other than 200 (the last %.0f ms after the kill);\n",
      after, failed, failed ? (lastFailed - killed) * 1000 : 0
    printf "  nginx tried the dead server %d times, the last %.0f ms after the kill (then not for fail_timeout, 10 s)\n",
      tried, tried ? (lastTried - killed) * 1000 : 0
  }' "$log"
