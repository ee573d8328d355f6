#!/usr/bin/env bash
# vault-server on PostgreSQL against the same build on SQLite, in one run: saves then fetches (the
# peer's own wrk scripts, 64 connections) on SQLite and on PostgreSQL, in alternated rounds (ROUNDS,
# default 3), for each build of BUILDS in turn (default: the one given), with medians and the
# PostgreSQL figures against the SQLite ones of the same build. Giving two builds ("build-old
# build-rel") compares them in one run. Needs wrk, python3, the PostgreSQL binaries and root (the
# cluster runs as postgres).
#
#   ROUNDS=3 BUILDS="build-a build-b" bench/server/pg-against-sqlite.sh [BUILD] [PEER]
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH_NAME=pg-against-sqlite
source bench/server/peer-bench.sh
BUILDS=${BUILDS:-$BUILD}
echo "== $(nproc) cores; $(date -u +%FT%TZ); load $(cut -d" " -f1-3 /proc/loadavg)"
start_pg || { echo "(needs the PostgreSQL binaries and root to start a cluster as postgres)"; exit 1; }
start_vault "$WORK/sqlite.log" --db "$WORK/vault.sqlite" "${LIMITS_OFF[@]}"
(cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null)
stop_vault
for round in $(seq 1 "${ROUNDS:-3}"); do
  for build in $BUILDS; do
    BIN=$(cd "$build/bin" && pwd)
    start_vault "$WORK/sqlite.log" --db "$WORK/vault.sqlite"
    run "$build sqlite" "$SERVER_PORT" "$SERVER_PID"
    stop_vault
    start_vault "$WORK/pg.log" --db "$pg_url"
    run "$build postgresql" "$SERVER_PORT" "$SERVER_PID" "$pg_master"
    stop_vault
  done
done
for build in $BUILDS; do
  summary "$build postgresql" "$build sqlite"
done
