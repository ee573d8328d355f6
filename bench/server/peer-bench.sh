# Sourced by the load scripts that run vault-server beside the PHP peer, from the checkout's root
# with BUILD and PEER as their arguments and BENCH_NAME naming the script in their messages: finds
# the peer, makes a work folder that goes at exit (with the peer, any PostgreSQL cluster and the
# servers started), and gives free_port, start_vault LOG [OPTIONS...], stop_vault and
# run LABEL PORT PIDS... (saves then fetches with the peer's wrk scripts, one line each).
BUILD=${1:-build}
PEER=${2:-}
if [ -z "$PEER" ]; then
  for beside in ../shared/peers/php-vault ../../shared/peers/php-vault; do
    [ -d "$beside" ] && PEER=$beside && break
  done
fi
PEER=$(cd "${PEER:?give the peer folder: $BENCH_NAME.sh BUILD PEER}" && pwd)
SAVE_SECONDS=${SAVE_SECONDS:-8}
FETCH_SECONDS=${FETCH_SECONDS:-6}
BIN=$(cd "$BUILD/bin" && pwd)
TOOLS=$(pwd)/bench/server/loadtools.py
DATA=$(pwd)/data
for need in wrk python3 "$BIN/vault-server"; do
  command -v "$need" >/dev/null || { echo "$BENCH_NAME: $need is missing" >&2; exit 1; }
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
source "$(dirname "${BASH_SOURCE[0]}")/server-bench.sh"

# All the protective limits lifted, for the "off" runs.
LIMITS_OFF=(--connections-per-address 0 --registrations-per-hour 0 --max-account-bytes 0 --max-snapshot 0
            --min-rate 0 --body-memory 1024G)
stop_vault() {
  kill "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}

# run LABEL PORT PIDS...: saves, then fetches; one line each, and one line each in $RUNS (label, kind,
# rate, wrk's p99 in us, CPU us per request) for summary. Against vault-server the line also gives the
# p99 of its own request-duration histogram (from its header read to its reply written, the bound of
# the bucket: 250, 500, 1000, 2500 us, ...): what wrk sees beyond it was spent outside the server's
# handling, in the kernel, the scheduler's queues or wrk itself.
# wrk runs WRK_THREADS threads (default 8): with 4 for the 64 connections each thread is busy most of
# the time at vault-server's rates, and answers waiting for their thread count in wrk's latencies.
WRK_THREADS=${WRK_THREADS:-8}
RUNS=$WORK/runs
run() {
  local label=$1 port=$2
  shift 2
  local kind script path seconds
  for kind in save fetch; do
    if [ "$kind" = save ]; then script=save.lua path=/vault/getdata3.php seconds=$SAVE_SECONDS
    else script=fetch.lua path=/vault/lognew2.php seconds=$FETCH_SECONDS; fi
    local before after out rate total p99 p99us errors cpu_us own=""
    if [ "$port" = "$SERVER_PORT" ]; then python3 "$TOOLS" buckets "$port" "$path" >"$WORK/buckets.0"; fi
    before=$(python3 "$TOOLS" cpu "$@")
    out=$(cd "$PEER" && wrk -t"$WRK_THREADS" -c64 -d"${seconds}s" --latency -s "$script" "http://127.0.0.1:$port$path")
    after=$(python3 "$TOOLS" cpu "$@")
    if [ "$port" = "$SERVER_PORT" ]; then
      python3 "$TOOLS" buckets "$port" "$path" >"$WORK/buckets.1"
      own="server's own p99 <= $(python3 "$TOOLS" quantile 0.99 "$WORK/buckets.0" "$WORK/buckets.1") us  "
    fi
    rate=$(echo "$out" | awk '/Requests\/sec/ {print int($2)}')
    total=$(echo "$out" | awk '/requests in/ {print $1}')
    p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
    p99us=$(echo "$p99" | awk '/us$/ {print $1 + 0; next} /ms$/ {print $1 * 1000; next} /s$/ {print $1 * 1e6}')
    errors=$(echo "$out" | awk '/Non-2xx|Socket errors/ {printf "%s ", $0}')
    cpu_us=$(awk -v a="$after" -v b="$before" -v n="$total" 'BEGIN {printf "%.1f", (a - b) * 1e6 / n}')
    printf '%-26s %-5s %8s/s  p99 %8s  CPU %6.0f us/request  %s%s\n' "$label" "$kind" "$rate" "$p99" \
      "$cpu_us" "$own" "$errors"
    echo "$label $kind $rate $p99us $cpu_us" >>"$RUNS"
  done
}

# summary LABEL...: medians and spreads of the runs of each label so far, and the first against the others.
summary() {
  python3 "$TOOLS" summary "$RUNS" "$@"
}

# start_pg: a PostgreSQL cluster of the run's own, its accounts made by a short save run; sets
# pg_url and pg_master (the postmaster, whose CPU counts with the server's). Fails where the
# binaries or root (the cluster runs as postgres) are missing.
start_pg() {
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
  [ -n "$pg_bin" ] && [ -x "$pg_bin/initdb" ] && [ "$(id -u)" -eq 0 ] || return 1
  mkdir -p "$WORK/pg" && chown postgres: "$WORK/pg" && chmod 700 "$WORK/pg"
  local pg_port
  pg_port=$(free_port)
  runuser -u postgres -- "$pg_bin/initdb" -D "$WORK/pg/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
  runuser -u postgres -- "$pg_bin/pg_ctl" -D "$WORK/pg/data" -l "$WORK/pg/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $WORK/pg -c max_connections=200 -c shared_buffers=256MB" \
    start >/dev/null
  pg_master=$(head -1 "$WORK/pg/data/postmaster.pid")
  pg_url="postgresql://postgres@127.0.0.1:$pg_port/postgres"
  start_vault "$WORK/pg.log" --db "$pg_url" "${LIMITS_OFF[@]}"
  (cd "$PEER" && wrk -t4 -c64 -d3s -s save.lua "http://127.0.0.1:$SERVER_PORT/vault/getdata3.php" >/dev/null)
  stop_vault
}
