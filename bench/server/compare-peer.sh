#!/usr/bin/env bash
# vault-server next to the PHP peer (nginx + php-fpm + SQLite, what a small studio would run), in one
# run on this machine, with the peer's own wrk scripts (durable saves of 7.2 KB snapshots for 1,000
# accounts, and fetches), 64 connections:
#   - saves and fetches per second, p99 latency, CPU per request: the peer, vault-server on SQLite
#     with its limits on (the defaults) and off (all lifted), twice each in turn, and on PostgreSQL;
#   - vault-server's resident memory idle, under 64 connections, and after a burst of 400 connections
#     that each send most of a 1.5 MB save and go (limits on, and off);
#   - one 1.5 MB save through a proxy that lets 40 KB/s through towards the server (a slow uplink).
# Ratios within one run are what to compare; absolute numbers depend on the machine and its load.
# The peer is started from its own folder and never copied here; nothing of it is written into the
# repository. Needs wrk, python3, and the peer's packages (its start.sh installs them).
#
#   bench/server/compare-peer.sh [BUILD] [PEER]   (defaults: build, the shared/peers/php-vault beside the checkout)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build}
PEER=${2:-}
if [ -z "$PEER" ]; then
  for beside in ../shared/peers/php-vault ../../shared/peers/php-vault; do
    [ -d "$beside" ] && PEER=$beside && break
  done
fi
PEER=$(cd "${PEER:?give the peer folder: compare-peer.sh BUILD PEER}" && pwd)
SAVE_SECONDS=${SAVE_SECONDS:-8}
FETCH_SECONDS=${FETCH_SECONDS:-6}
BIN=$(cd "$BUILD/bin" && pwd)
TOOLS=$(pwd)/bench/server/loadtools.py
DATA=$(pwd)/data
for need in wrk python3 "$BIN/vault-server"; do
  command -v "$need" >/dev/null || { echo "compare-peer: $need is missing" >&2; exit 1; }
done
WORK=$(mktemp -d "${LOAD_DIR:-/tmp}/vault-compare-XXXXXX")
chmod 755 "$WORK"
pids=()
pg_bin=""
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  "$PEER/stop.sh" "$WORK/peer" >/dev/null 2>&1 || true
  if [ -n "$pg_bin" ] && [ -d "$WORK/pg/data" ]; then
    runuser -u postgres -- "$pg_bin/pg_ctl" -D "$WORK/pg/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
free_port() {
  local p=$((20000 + RANDOM % 20000))
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}

# All the protective limits lifted, for the "off" runs.
LIMITS_OFF=(--connections-per-address 0 --registrations-per-hour 0 --max-account-bytes 0 --max-snapshot 0
            --min-rate 0 --body-memory 1024G)
SERVER_PID=""
SERVER_PORT=""
start_vault() {
  local log=$1
  shift
  "$BIN/vault-server" --listen 127.0.0.1:0 --data "$DATA" "$@" >"$log" 2>&1 &
  SERVER_PID=$!
  pids+=("$SERVER_PID")
  for _ in $(seq 1 200); do
    SERVER_PORT=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$log" | head -1 | cut -d: -f2 || true)
    [ -n "$SERVER_PORT" ] && return 0
    sleep 0.05
  done
  echo "compare-peer: vault-server did not start:" >&2
  cat "$log" >&2
  exit 1
}
stop_vault() {
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}

# run LABEL PORT PIDS...: saves, then fetches; one line each.
run() {
  local label=$1 port=$2
  shift 2
  local kind script path seconds
  for kind in save fetch; do
    if [ "$kind" = save ]; then script=save.lua path=/vault/getdata3.php seconds=$SAVE_SECONDS
    else script=fetch.lua path=/vault/lognew2.php seconds=$FETCH_SECONDS; fi
    local before after out rate total p99 errors
    before=$(python3 "$TOOLS" cpu "$@")
    out=$(cd "$PEER" && wrk -t4 -c64 -d"${seconds}s" --latency -s "$script" "http://127.0.0.1:$port$path")
    after=$(python3 "$TOOLS" cpu "$@")
    rate=$(echo "$out" | awk '/Requests\/sec/ {print int($2)}')
    total=$(echo "$out" | awk '/requests in/ {print $1}')
    p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
    errors=$(echo "$out" | awk '/Non-2xx|Socket errors/ {printf "%s ", $0}')
    printf '%-26s %-5s %8s/s  p99 %8s  CPU %6.0f us/request  %s\n' "$label" "$kind" "$rate" "$p99" \
      "$(awk -v a="$after" -v b="$before" -v n="$total" 'BEGIN {print (a - b) * 1e6 / n}')" "$errors"
  done
}

echo "== $(nproc) cores, $(uname -r); $(date -u +%FT%TZ); work folder $WORK"
peer_port=$(free_port)
"$PEER/start.sh" "$peer_port" "$WORK/peer" >/dev/null
sleep 0.5
peer_pids=("$(cat "$WORK/peer/nginx.pid")" "$(cat "$WORK/peer/fpm.pid")")
# The accounts exist before the measured runs, on every server (a save registers them).
(cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$peer_port/vault/getdata3.php" >/dev/null)

start_vault "$WORK/off.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"
(cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null)
stop_vault

echo "== saves and fetches, 64 connections"
run "peer (nginx+php-fpm)" "$peer_port" "${peer_pids[@]}"
for round in 1 2; do
  start_vault "$WORK/on.log" --db "$WORK/vault.sqlite"
  idle=$(python3 "$TOOLS" rss "$SERVER_PID")
  run "vault sqlite, limits on" "$SERVER_PORT" "$SERVER_PID"
  stop_vault
  start_vault "$WORK/off.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"
  run "vault sqlite, limits off" "$SERVER_PORT" "$SERVER_PID"
  stop_vault
done
"$PEER/stop.sh" "$WORK/peer" >/dev/null

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] && [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$WORK/pg" && chown postgres: "$WORK/pg" && chmod 700 "$WORK/pg"
  pg_port=$(free_port)
  runuser -u postgres -- "$pg_bin/initdb" -D "$WORK/pg/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
  runuser -u postgres -- "$pg_bin/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $WORK/pg -c max_connections=200 -c shared_buffers=256MB" \
    start >/dev/null
  pg_master=$(head -1 "$WORK/pg/data/postmaster.pid")
  start_vault "$WORK/pg.log" --db "postgresql://postgres@127.0.0.1:$pg_port/postgres" "${LIMITS_OFF[@]}"
  (cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null)
  stop_vault
  start_vault "$WORK/pg.log" --db "postgresql://postgres@127.0.0.1:$pg_port/postgres"
  run "vault postgresql, limits on" "$SERVER_PORT" "$SERVER_PID" "$pg_master"
  stop_vault
else
  echo "(PostgreSQL skipped: needs its binaries and root to start a cluster as postgres)"
fi

echo "== resident memory of vault-server (MiB)"
for mode in on off; do
  if [ "$mode" = on ]; then start_vault "$WORK/mem.log" --db "$WORK/vault.sqlite"
  else start_vault "$WORK/mem.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"; fi
  idle=$(python3 "$TOOLS" rss "$SERVER_PID")
  peak=0
  (cd "$PEER" && wrk -t4 -c64 -d4s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null) &
  load=$!
  while kill -0 "$load" 2>/dev/null; do
    now=$(python3 "$TOOLS" rss "$SERVER_PID"); [ "$now" -gt "$peak" ] && peak=$now; sleep 0.3
  done
  after_load=$(python3 "$TOOLS" rss "$SERVER_PID")
  burst=$(python3 "$TOOLS" abandon "$SERVER_PORT" 400 1500000)
  during=$(python3 "$TOOLS" rss "$SERVER_PID")
  sleep 3
  after=$(python3 "$TOOLS" rss "$SERVER_PID")
  echo "limits $mode: idle $idle; 64 connections saving: peak $peak, $after_load after; burst ($burst): $during at its end, $after 3 s later"
  stop_vault
done

echo "== a 1.5 MB save over a 40 KB/s uplink (a throttling proxy), limits on"
start_vault "$WORK/slow.log" --db "$WORK/vault.sqlite"
proxy_port=$(free_port)
python3 "$TOOLS" throttle "$proxy_port" "$SERVER_PORT" 40000 &
pids+=($!)
sleep 0.5
python3 "$TOOLS" slowsave "$proxy_port" 1500000 SLOWUPLINK
stop_vault
