#!/usr/bin/env bash
# Runs one scenario against a real vault-server of its own (a free loopback port, a throwaway SQLite
# file), and stops the server afterwards. With PROMO_SET="SLOT CODE" the promotion is set with the
# server's admin command while it runs, as an operator would.
#   with_vault.sh CASESIM VAULT_SERVER DATA_DIR SCENARIO.js [casesim options...]
set -euo pipefail
casesim=$1 vault=$2 data=$3 scenario=$4
shift 4
source "$(dirname "$0")/../vault.sh"
start_vault "$vault" "$data" vault

if [ -n "${PROMO_SET:-}" ]; then
  read -r slot code <<<"$PROMO_SET"
  "$vault" promo set "$slot" "$code" --db "$db" --data "$data"
fi

export XDG_DATA_HOME="$work/phone"  # the phone's data folder: its key lives here
"$casesim" --headless --scenario "$scenario" --backend "http://127.0.0.1:$port" "$@"
