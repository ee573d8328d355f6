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
if start_pg; then
  for rc in ${RCS:-8 16 4 8 16 4}; do
    start_vault "$WORK/pg.log" --db "$pg_url" --read-connections $rc
    run "pg read-connections $rc" "$SERVER_PORT" "$SERVER_PID" "$pg_master"
    stop_vault
  done
else
  echo "(PostgreSQL skipped: needs its binaries and root to start a cluster as postgres)"
fi
