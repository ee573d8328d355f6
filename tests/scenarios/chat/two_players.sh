#!/usr/bin/env bash
# Two players chat, each in a game of their own: through one server, or (with "shared") through two
# servers that share their chat through one Redis and their accounts through one database. Everything
# runs on loopback ports with throwaway files and stops at the end.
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
source "$here/../vault.sh"

redis=()
if [ -n "$shared" ]; then
  start_redis
  redis=(--redis "$redis_url")
fi
start_vault "$vault" "$data" first "${redis[@]}"
first=$port
second=$first
if [ -n "$shared" ]; then
  # Servers that share a chat share the accounts too, as behind a load balancer: a private message goes
  # to the account a name stands for, and the names live in the database.
  start_vault "$vault" "$data" second --db "$work/first.sqlite" "${redis[@]}"
  second=$port
fi

script="$here/conversation.js"
mode=(--headless)
if [ -n "$shots" ]; then
  mkdir -p "$shots"
  script="$work/shots.js"
  { echo "const shotsDir = \"$(cd "$shots" && pwd)/\";"; cat "$here/conversation.js"; } >"$script"
  mode=()
fi

# play NAME PORT LANGUAGE: one player's game, with a phone (a data folder for its key, and a device id
# that is not the player's name) of its own.
play() {
  XDG_DATA_HOME="$work/$1-phone" "$casesim" "${mode[@]}" --scenario "$script" --backend "http://127.0.0.1:$2" \
    --device-id "$1-phone" --device-language "$3" >"$work/$1.out" 2>"$work/$1.err"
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
