#!/usr/bin/env bash
# Two runs of the game against one server: play, quit, start again, press
# connect: everything is back. The first run is pointed at the server with
# --backend, the second with CASESIM_BACKEND.
#   two_runs.sh CASESIM VAULT_SERVER DATA_DIR
set -euo pipefail
casesim=$1 vault=$2 data=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../vault.sh"
start_vault "$vault" "$data" vault

export XDG_DATA_HOME="$work/phone"  # the phone's data folder: its key lives here
"$casesim" --headless --scenario "$here/first_run.js" --backend "http://127.0.0.1:$port" --device-id phone-7 \
  >"$work/first.out"
cat "$work/first.out"
state=$(sed -n 's/^STATE //p' "$work/first.out")
[ -n "$state" ] || { echo "the first run told nothing of its state" >&2; exit 1; }
{ echo "const atQuit = $state;"; cat "$here/second_run.js"; } >"$work/second_run.js"
CASESIM_BACKEND="http://127.0.0.1:$port" \
  "$casesim" --headless --scenario "$work/second_run.js" --device-id phone-7
