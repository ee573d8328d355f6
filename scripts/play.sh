#!/usr/bin/env bash
# Starts the local backend on SQLite (data under the user's data folder), waits
# until it answers, plays the game against it, and stops it when the game ends.
set -euo pipefail
cd "$(dirname "$0")/.."

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

if [ "${1:-}" = "--check-display" ]; then
  if ! has_display; then
    echo "make play: there is no display to open the game window on. Run it in a desktop session," \
         "or play a scripted session headless: make build && build/bin/casesim --headless --scenario FILE.js" >&2
    exit 1
  fi
  exit 0
fi

BUILD=${1:-build}
BIN="$BUILD/bin"
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}/casesim
mkdir -p "$DATA_HOME"

backend_args=()
server_pid=""
cleanup() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT INT TERM

if [ -x "$BIN/vault-server" ]; then
  # The first free port from 8480 on.
  port=8480
  while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  "$BIN/vault-server" --listen "127.0.0.1:$port" --db "$DATA_HOME/vault.sqlite" --data "$BUILD/data" \
    >>"$DATA_HOME/vault-server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    if curl -fsS "http://127.0.0.1:$port/health" >/dev/null 2>&1; then break; fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
      echo "play: the local backend did not start; see $DATA_HOME/vault-server.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  backend_args=(--backend "http://127.0.0.1:$port")
  echo "play: local backend on http://127.0.0.1:$port (saves in $DATA_HOME/vault.sqlite)"
else
  echo "play: no backend server built; playing offline"
fi

"$BIN/casesim" "${backend_args[@]}"
