#!/usr/bin/env bash
# Two runs of the game against one server: play, quit, start again, press
# connect: everything is back. The first run is pointed at the server with
# --backend, the second with CASESIM_BACKEND.
#   two_runs.sh CASESIM VAULT_SERVER DATA_DIR
set -euo pipefail
casesim=$1 vault=$2 data=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

"$vault" --listen 127.0.0.1:0 --db "$work/vault.sqlite" --data "$data" >"$work/vault.log" 2>&1 &
pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/vault.log" | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "vault-server did not start:" >&2
  cat "$work/vault.log" >&2
  exit 1
fi

export XDG_DATA_HOME="$work/phone"  # the phone's data folder: its key lives here
"$casesim" --headless --scenario "$here/first_run.js" --backend "http://127.0.0.1:$port" --device-id phone-7 \
  >"$work/first.out"
cat "$work/first.out"
state=$(sed -n 's/^STATE //p' "$work/first.out")
[ -n "$state" ] || { echo "the first run told nothing of its state" >&2; exit 1; }
{ echo "const atQuit = $state;"; cat "$here/second_run.js"; } >"$work/second_run.js"
CASESIM_BACKEND="http://127.0.0.1:$port" \
  "$casesim" --headless --scenario "$work/second_run.js" --device-id phone-7
