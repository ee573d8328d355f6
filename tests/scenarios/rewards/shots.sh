#!/usr/bin/env bash
# Screenshots of the house video, the promo-code entry, the achievements and the leaderboard, with a
# leaderboard of a dozen players on a vault-server of its own. Not a test; needs xvfb-run:
#   tests/scenarios/rewards/shots.sh build
# then open /tmp/casesim-rewards-*.png.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../vault.sh"
start_vault "$build/bin/vault-server" "$build/data" vault

save() {  # save ID RANK EXP NAME: another player's account with a save at that rank
  curl -s -o /dev/null --data-urlencode "Id=$1" --data-urlencode "SaveFile={\"rank\":$2,\"exp\":$3,\"name2\":\"$4\"}" \
    --data-urlencode "LastSeen=" --data-urlencode "Coins=0" --data-urlencode "DonateTime=91" \
    --data-urlencode "Key=shots-key-$1-0123456789" "http://127.0.0.1:$port/vault/getdata3.php"
}
save P01 214 900 "NightOwl"; save P02 187 120 "Mira"; save P03 187 40 "Kasper_77"; save P04 150 0 "Dust Devil"
save P05 121 600 "Лиса"; save P06 99 10 "Tomek"; save P07 75 0 "ケン"; save P08 63 300 "Arjun"
save P09 51 0 "Jules"; save P10 40 0 "Bea"; save P11 33 0 "Oskar"; save P12 28 0 ""

export XDG_DATA_HOME="$work/phone"
xvfb-run -a -s "-screen 0 1560x720x24" "$build/bin/casesim" --scenario "$here/shots.js" \
  --backend "http://127.0.0.1:$port" --device-id shots-phone --ads-load-delay 1
