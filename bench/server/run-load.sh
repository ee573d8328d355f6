#!/usr/bin/env bash
# Load figures for vault-server, in one run:
#   - the disk's durable-write ceiling for 7 KB snapshots (dd with oflag=dsync, and with conv=fdatasync),
#   - saves per second and p50/p99 latency at 1, 64 and 512 connections, 1,000 players with snapshots of
#     about 7 KB (50 items), on SQLite and on PostgreSQL, and fetches at 64 connections,
#   - chat fan-out latency to 1,000 clients in one channel, on one server and on two sharing Redis.
# Everything runs on loopback, in a folder of its own that is removed at the end; every run is bounded
# in time. Needs a built tree: cmake --build BUILD --target vault-server vault-load
#
#   bench/server/run-load.sh [BUILD] (default: build)
#   SECONDS_PER_RUN=10 LOAD_DIR=/var/tmp bench/server/run-load.sh build-server
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
BIN="$BUILD/bin"
RUN_SECONDS=${SECONDS_PER_RUN:-10}
PLAYERS=1000
for tool in vault-server vault-load; do
  if [ ! -x "$BIN/$tool" ]; then
    echo "run-load: $BIN/$tool is missing; build it first (cmake --build $BUILD --target vault-server vault-load)" >&2
    exit 1
  fi
done
BIN=$(cd "$BIN" && pwd)
WORK=$(mktemp -d "${LOAD_DIR:-$BUILD}/vault-load-XXXXXX")
WORK=$(cd "$WORK" && pwd)
chmod 755 "$WORK"  # the PostgreSQL server runs as its own user and needs to reach its folder
DATA=$(pwd)/data

pids=()
pg_bin=""
cleanup() {
  stop_servers
  if [ -n "$pg_bin" ] && [ -d "$WORK/pg/data" ]; then
    as_postgres "$pg_bin/pg_ctl" -D "$WORK/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

BENCH_NAME=run-load
source "$(dirname "$0")/server-bench.sh"

stop_servers() {
  for p in "${pids[@]}"; do
    kill "$p" 2>/dev/null || true
    wait "$p" 2>/dev/null || true
  done
  pids=()
}

echo "== machine: $(nproc) cores, $(uname -r); work folder $WORK ($(df -h "$WORK" | awk 'NR==2 {print $1}'))"

echo "== disk durable-write ceiling for 7 KB writes"
dsync=$(dd if=/dev/zero of="$WORK/dd-dsync" bs=7k count=2000 oflag=dsync 2>&1 | tail -1)
fdatasync=$(dd if=/dev/zero of="$WORK/dd-fdatasync" bs=7k count=20000 conv=fdatasync 2>&1 | tail -1)
rm -f "$WORK"/dd-*
# "14336000 bytes (14 MB, 14 MiB) copied, 6.27 s, 2.3 MB/s": the seconds are the fourth field from the end.
seconds_of() { echo "$1" | awk -F'[ ,]+' '{print $(NF-3)}'; }
dsync_rate=$(awk -v s="$(seconds_of "$dsync")" 'BEGIN {printf "%d", 2000 / s}')
fdatasync_rate=$(awk -v s="$(seconds_of "$fdatasync")" 'BEGIN {printf "%d", 20000 / s}')
echo "dd bs=7k count=2000 oflag=dsync:     ${dsync#*copied, }  => $dsync_rate durable 7 KB writes/s, each on its own"
echo "dd bs=7k count=20000 conv=fdatasync: ${fdatasync#*copied, }  => $fdatasync_rate 7 KB writes/s, flushed once"

save_runs() {
  local label=$1
  "$BIN/vault-load" prepare --port "$SERVER_PORT" --players "$PLAYERS"
  for c in 1 64 512; do
    line=$("$BIN/vault-load" saves --port "$SERVER_PORT" --players "$PLAYERS" --connections "$c" --seconds "$RUN_SECONDS")
    rate=$(echo "$line" | grep -o 'per_second=[0-9]*' | cut -d= -f2)
    echo "$label $line  (dsync ceiling x$(awk -v r="$rate" -v d="$dsync_rate" 'BEGIN {printf "%.2f", r / d}'), fdatasync ceiling x$(awk -v r="$rate" -v d="$fdatasync_rate" 'BEGIN {printf "%.2f", r / d}'))"
  done
  echo "$label $("$BIN/vault-load" fetches --port "$SERVER_PORT" --players "$PLAYERS" --connections 64 --seconds "$RUN_SECONDS")"
}

echo "== SQLite"
start_vault "$WORK/sqlite.log" "${MANY_PLAYERS[@]}" --db "$WORK/vault.sqlite"
save_runs sqlite
stop_servers

echo "== PostgreSQL"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
  echo "PostgreSQL is not installed; skipped"
  pg_bin=""
else
  mkdir -p "$WORK/pg"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$WORK/pg"; fi
  chmod 700 "$WORK/pg"
  pg_port=$(free_port)
  as_postgres "$pg_bin/initdb" -D "$WORK/pg/data" -U postgres -A trust -E UTF8 --locale=C >"$WORK/initdb.log" 2>&1
  as_postgres "$pg_bin/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $WORK/pg -c max_connections=200 -c shared_buffers=256MB" start >/dev/null
  start_vault "$WORK/postgres.log" "${MANY_PLAYERS[@]}" --db "postgresql://postgres@127.0.0.1:$pg_port/postgres"
  save_runs postgresql
  stop_servers
fi

echo "== chat fan-out (1,000 clients in one channel, 200 messages from 50 senders)"
start_vault "$WORK/chat.log" "${MANY_PLAYERS[@]}" --db "$WORK/chat.sqlite"
"$BIN/vault-load" accounts --port "$SERVER_PORT" --prefix CHAT --count 1000
echo "one server: $("$BIN/vault-load" chat --port "$SERVER_PORT" --clients 1000 --senders 50 --messages 200)"
stop_servers
if command -v redis-server >/dev/null; then
  redis_port=$(free_port)
  redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no >"$WORK/redis.log" 2>&1 &
  pids+=($!)
  sleep 0.3
  start_vault "$WORK/chat-one.log" "${MANY_PLAYERS[@]}" --db "$WORK/chat.sqlite" --redis "redis://127.0.0.1:$redis_port"
  one=$SERVER_PORT
  start_vault "$WORK/chat-two.log" "${MANY_PLAYERS[@]}" --db "$WORK/chat.sqlite" --redis "redis://127.0.0.1:$redis_port"
  two=$SERVER_PORT
  echo "two servers on Redis: $("$BIN/vault-load" chat --port "$one" --port "$two" --clients 1000 --senders 50 --messages 200)"
  stop_servers
else
  echo "redis-server is not installed; the shared chat is skipped"
fi
