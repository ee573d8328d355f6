#!/usr/bin/env bash
# Screenshots of the odds, skip and open again, history, statistics and daily reward against a
# vault-server of its own. Not a test; needs xvfb-run:
#   tests/scenarios/fairplay/shots.sh build
# then open /tmp/casesim-fairplay-*.png.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../vault.sh"
start_vault "$build/bin/vault-server" "$build/data" vault
export XDG_DATA_HOME="$work/phone"
xvfb-run -a -s "-screen 0 1560x720x24" "$build/bin/casesim" --scenario "$here/shots.js" \
  --backend "http://127.0.0.1:$port" --device-id shots-phone
