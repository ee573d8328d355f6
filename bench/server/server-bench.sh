# What every load script of vault-server needs, sourced after it has set BIN (the folder of the
# built programs), DATA (the game's data folder), pids (an array of what to stop at the end) and
# BENCH_NAME (the script's name, for its messages):
#   free_port                   a TCP port of loopback nobody listens on
#   as_postgres COMMAND...      COMMAND as the database's own user when run as root, else as is
#   start_vault LOG [OPTIONS...]  vault-server on a port of its choosing, its output in LOG; sets
#                               SERVER_PID and SERVER_PORT once it listens
free_port() {
  local p=$((20000 + RANDOM % 20000))
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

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
  echo "$BENCH_NAME: vault-server did not start:" >&2
  cat "$log" >&2
  exit 1
}

# The limits per client address lifted: a load script is one address on loopback standing for the
# thousands of players it plays, whose accounts and connections the limits would refuse (429).
MANY_PLAYERS=(--connections-per-address 0 --registrations-per-hour 0)
