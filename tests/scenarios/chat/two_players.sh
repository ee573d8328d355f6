#!/usr/bin/env bash
# Two players chat, each in a game of their own: through one server, or (with "shared") through two
# servers that share their chat through one Redis. Everything runs on loopback ports with throwaway
# files and stops at the end.
#   two_players.sh CASESIM VAULT_SERVER DATA_DIR [shared] [--shots DIR]
# With --shots the games open windows (run it under a display, e.g. xvfb-run -a -s "-screen 0
# 1560x720x24") and each leaves a screenshot of its chat tab, DIR/alice.png and DIR/bob.png.
set -euo pipefail
casesim=$1 vault=$2 data=$3
shift 3
shared="" shots=""
while [ $# -gt 0 ]; do
  case $1 in
    shared) shared=1 ;;
    --shots) shots=$2; shift ;;
    *) echo "two_players.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# wait_for FILE SED-PATTERN PID: sets `found` to the first match of the pattern in the file, once the
# program (still running) wrote it.
found=""
wait_for() {
  found=""
  for _ in $(seq 1 100); do
    found=$(sed -n "$2" "$1" | head -n 1)
    [ -n "$found" ] && return 0
    kill -0 "$3" 2>/dev/null || break
    sleep 0.1
  done
  echo "$1 shows no sign of life:" >&2
  cat "$1" >&2
  exit 1
}

redis=()
if [ -n "$shared" ]; then
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  redis-server --port "$port" --bind 127.0.0.1 --save '' --appendonly no >"$work/redis.log" 2>&1 &
  pids+=($!)
  wait_for "$work/redis.log" '/Ready to accept connections/p' "$!"
  redis=(--redis "redis://127.0.0.1:$port")
fi

# start_vault NAME: a server with a database of its own; sets `found` to its port.
start_vault() {
  "$vault" --listen 127.0.0.1:0 --db "$work/$1.sqlite" --data "$data" "${redis[@]}" >"$work/$1.log" 2>&1 &
  pids+=($!)
  wait_for "$work/$1.log" 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$!"
}
start_vault first
first=$found
second=$first
if [ -n "$shared" ]; then
  start_vault second
  second=$found
fi

script="$here/conversation.js"
mode=(--headless)
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  script="$work/shots.js"
  { echo "const shotsDir = \"$(cd "$shots" && pwd)/\";"; cat "$here/conversation.js"; } >"$script"
  mode=()
fi

# play NAME PORT LANGUAGE: one player's game, with a phone (a data folder for its key) of its own.
play() {
  XDG_DATA_HOME="$work/$1-phone" "$casesim" "${mode[@]}" --scenario "$script" --backend "http://127.0.0.1:$2" \
    --device-id "$1" --device-language "$3" >"$work/$1.out" 2>"$work/$1.err"
}
play alice "$first" English &
alice=$!
play bob "$second" Russian &
bob=$!
status=0
wait "$alice" || status=1
wait "$bob" || status=1
for who in alice bob; do
  cat "$work/$who.out"
  [ "$status" -eq 0 ] || { echo "--- $who's diagnostics:" >&2; tail -n 40 "$work/$who.err" >&2; }
done
exit "$status"
