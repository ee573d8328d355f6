#!/usr/bin/env bash
# vault-server on PostgreSQL with different numbers of read connections, in turn within one run:
# saves then fetches (the peer's own wrk scripts, 64 connections) for each number in RCS, on one
# cluster started for the run. Each number is run as often as it appears in RCS; list them
# alternated ("8 16 8 16") and compare medians, since the machine's load moves between runs.
# Needs wrk, python3, the PostgreSQL binaries and root (the cluster runs as postgres).
#
#   RCS="8 16 4 8 16 4" bench/server/pg-read-connections.sh [BUILD] [PEER]
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH_NAME=pg-read-connections
source bench/server/peer-bench.sh
echo "== $(date -u +%FT%TZ)"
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
  for rc in ${RCS:-8 16 4 8 16 4}; do
    start_vault "$WORK/pg.log" --db "postgresql://postgres@127.0.0.1:$pg_port/postgres" --read-connections $rc
    run "pg read-connections $rc" "$SERVER_PORT" "$SERVER_PID" "$pg_master"
    stop_vault
  done
else
  echo "(PostgreSQL skipped: needs its binaries and root to start a cluster as postgres)"
fi
