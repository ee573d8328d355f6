#!/usr/bin/env bash
# vault-server next to the PHP peer (nginx + php-fpm + SQLite, what a small studio would run), in one
# run on this machine, with the peer's own wrk scripts (durable saves of 7.2 KB snapshots for 1,000
# accounts, and fetches), 64 connections:
#   - saves and fetches per second, p99 latency, CPU per request: the peer, vault-server on SQLite,
#     and on PostgreSQL;
#   - the same on SQLite with the limits on (the defaults) and off (all lifted), in alternated pairs
#     of short runs (PAIRS, default 5), with medians, spreads and on against off;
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
BENCH_NAME=compare-peer
source bench/server/peer-bench.sh
echo "== $(nproc) cores, $(uname -r); $(date -u +%FT%TZ); work folder $WORK; load $(cut -d" " -f1-3 /proc/loadavg)"
peer_port=$(free_port)
"$PEER/start.sh" "$peer_port" "$WORK/peer" >/dev/null
sleep 0.5
peer_pids=("$(cat "$WORK/peer/nginx.pid")" "$(cat "$WORK/peer/fpm.pid")")
# The accounts exist before the measured runs, on every server (a save registers them).
(cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$peer_port/vault/getdata3.php" >/dev/null)

start_vault "$WORK/off.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"
(cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null)
stop_vault

echo "== saves and fetches, 64 connections (wrk -t$WRK_THREADS)"
run "peer (nginx+php-fpm)" "$peer_port" "${peer_pids[@]}"
start_vault "$WORK/on.log" --db "$WORK/vault.sqlite"
run "vault sqlite" "$SERVER_PORT" "$SERVER_PID"
stop_vault

# What the limits cost: PAIRS pairs of short runs with the limits on and off, each on a server of its
# own, the order turned round every pair (on off, off on, ...) so that a drift of the machine's load
# weighs on both; medians, the spread (largest less smallest, against the median), and on against off
# run for run. CPU per request is the steadier figure: the rates move with what else the machine runs.
PAIRS=${PAIRS:-5}
echo "== the limits on and off, $PAIRS pairs of runs (saves ${PAIR_SAVE_SECONDS:-4} s, fetches ${PAIR_FETCH_SECONDS:-3} s)"
limits_round() {
  if [ "$1" = on ]; then start_vault "$WORK/on.log" --db "$WORK/vault.sqlite"
  else start_vault "$WORK/off.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"; fi
  SAVE_SECONDS=${PAIR_SAVE_SECONDS:-4} FETCH_SECONDS=${PAIR_FETCH_SECONDS:-3} \
    run "vault sqlite, limits $1" "$SERVER_PORT" "$SERVER_PID"
  stop_vault
}
for pair in $(seq 1 "$PAIRS"); do
  if [ $((pair % 2)) -eq 1 ]; then limits_round on; limits_round off
  else limits_round off; limits_round on; fi
done
summary "vault sqlite, limits on" "vault sqlite, limits off"
"$PEER/stop.sh" "$WORK/peer" >/dev/null

if start_pg; then
  start_vault "$WORK/pg.log" --db "$pg_url"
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
echo "== done $(date -u +%FT%TZ); load $(cut -d" " -f1-3 /proc/loadavg) (1, 5 and 15 minutes, this run included)"
