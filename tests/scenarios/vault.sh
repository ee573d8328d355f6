# Sourced by the scenario scripts that need a real backend. Everything runs on
# loopback ports with throwaway files in $work, and stops when the script exits.
#   start_vault VAULT_SERVER DATA_DIR NAME [vault-server options...]
#       a vault-server with a database of its own ($work/NAME.sqlite) on a free
#       port; sets `port` (and `db`)
#   start_redis   a throwaway redis-server on a free port; sets `redis_url`
work=$(mktemp -d)
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# wait_for FILE SED-SCRIPT PID: sets `found` to the first line the sed script
# prints of the file, once the program (still running) has written it.
found=""
wait_for() {
  found=""
  for _ in $(seq 1 100); do
    # The program's output file is made by the background shell that starts
    # it, which may not have run yet.
    found=$(sed -n "$2" "$1" 2>/dev/null | head -n 1) || found=""
    [ -n "$found" ] && return 0
    kill -0 "$3" 2>/dev/null || break
    sleep 0.1
  done
  echo "$1 shows no sign of life:" >&2
  cat "$1" >&2
  exit 1
}

start_vault() {
  local server=$1 data=$2 name=$3
  shift 3
  db="$work/$name.sqlite"
  : >"$work/$name.log"
  "$server" --listen 127.0.0.1:0 --db "$db" --data "$data" "$@" >"$work/$name.log" 2>&1 &
  pids+=($!)
  wait_for "$work/$name.log" 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$!"
  port=$found
}

# A port nobody listens on, probed from a random start.
free_port() {
  local p=$((20000 + RANDOM % 20000))
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}

start_redis() {
  # The probe and redis-server's bind are two steps: another test may take the
  # port in between, and then this redis-server stops at once. Another port then.
  local p attempt pid
  for attempt in 1 2 3 4 5; do
    p=$(free_port)
    redis-server --port "$p" --bind 127.0.0.1 --save '' --appendonly no >"$work/redis.log" 2>&1 &
    pid=$!
    for _ in $(seq 1 100); do
      if grep -q 'Ready to accept connections' "$work/redis.log"; then
        pids+=("$pid")
        redis_url="redis://127.0.0.1:$p"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "redis-server did not start on port $p (attempt $attempt):" >&2
    cat "$work/redis.log" >&2
  done
  exit 1
}
