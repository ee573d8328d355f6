#!/usr/bin/env bash
# Screenshots of the sign-in panel's messages (the server out of reach, a key it refuses, an account
# that could not be recovered, a mistyped transfer code) and of the profile's transfer control and
# code panel, in several languages, with a vault-server of its own. Not a test; needs xvfb-run:
#   tests/scenarios/sync/shots.sh build
# then open /tmp/casesim-sync-*.png.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../vault.sh"
start_vault "$build/bin/vault-server" "$build/data" vault

shot() {  # shot PHONE-FOLDER MODE [casesim options...]
  local phone=$1 mode=$2
  shift 2
  { echo "const mode = \"$mode\";"; cat "$here/shots.js"; } >"$work/$mode.js"
  XDG_DATA_HOME="$work/$phone" xvfb-run -a -s "-screen 0 1560x720x24" "$build/bin/casesim" \
    --scenario "$work/$mode.js" "$@"
}

shot phone-a account --backend "http://127.0.0.1:$port" --device-id shots-a
# The same id on another phone, with a key of its own: the server refuses it.
shot phone-b refused --backend "http://127.0.0.1:$port" --device-id shots-a
# A phone whose id files are gone while its key is there.
mkdir -p "$work/phone-c/casesim/casesim"
head -c 64 /dev/zero | tr '\0' a >"$work/phone-c/casesim/casesim/device-key"
shot phone-c lost --backend "http://127.0.0.1:$port"
shot phone-d unreachable --backend "http://127.0.0.1:$(free_port)" --device-id shots-d
ls /tmp/casesim-sync-*.png
