#!/usr/bin/env bash
# Starts the local backend on SQLite (data under the user's data folder), waits
# until it answers, plays the game against it, and stops it when the game ends.
# With CASESIM_BACKEND set it plays against that backend instead.
set -euo pipefail
cd "$(dirname "$0")/.."

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

if [ "${1:-}" = "--check-display" ]; then
  if ! has_display; then
    echo "make play: there is no display to open the game window on. Run it in a desktop session," \
         "or play a scripted run headless: make build && build/bin/casesim --headless --scenario FILE.js" >&2
    exit 1
  fi
  exit 0
fi

BUILD=${1:-build}
BIN="$BUILD/bin"
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}/casesim

server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

healthy() { [ "$(curl -fsS --max-time 1 "$1/health" 2>/dev/null)" = "ok" ]; }

if [ -n "${CASESIM_BACKEND:-}" ]; then
  # A backend of the player's choosing: the game reads CASESIM_BACKEND itself.
  echo "play: backend $CASESIM_BACKEND (from CASESIM_BACKEND)"
  exec "$BIN/casesim"
fi

if [ ! -x "$BIN/vault-server" ]; then
  echo "play: no backend server built; playing offline"
  exec "$BIN/casesim" --backend ""
fi

mkdir -p "$DATA_HOME"
LOG="$DATA_HOME/vault-server.log"
# The first free port from 8480 on.
port=8480
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
url="http://127.0.0.1:$port"
"$BIN/vault-server" --listen "127.0.0.1:$port" --db "$DATA_HOME/vault.sqlite" --data "$BUILD/data" >>"$LOG" 2>&1 &
server_pid=$!
# Up to ten seconds for the server to open its store and answer.
for _ in $(seq 1 100); do
  if healthy "$url"; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "play: the local backend did not start; see $LOG" >&2
    exit 1
  fi
  sleep 0.1
done
if ! healthy "$url"; then
  echo "play: the local backend on $url does not answer; see $LOG" >&2
  exit 1
fi
echo "play: local backend on $url (saves in $DATA_HOME/vault.sqlite)"

status=0
"$BIN/casesim" --backend "$url" || status=$?
exit "$status"
