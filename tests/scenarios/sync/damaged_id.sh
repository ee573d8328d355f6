#!/usr/bin/env bash
# A phone that keeps its own identity (no --device-id): play, quit, the device
# id file is damaged (cut in half, as a crash mid-write on an older game would
# leave it), start again: the same account comes back with its progress, and
# the file is whole again.
#   damaged_id.sh CASESIM VAULT_SERVER DATA_DIR
set -euo pipefail
casesim=$1 vault=$2 data=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../vault.sh"
start_vault "$vault" "$data" vault

export XDG_DATA_HOME="$work/phone"
export CASESIM_BACKEND="http://127.0.0.1:$port"
"$casesim" --headless --scenario "$here/damaged_id_first.js" >"$work/first.out"
cat "$work/first.out"
account=$(sed -n 's/^ACCOUNT //p' "$work/first.out")
[ -n "$account" ] || { echo "the first run named no account" >&2; exit 1; }

id_file=$(find "$XDG_DATA_HOME" -name device-id -type f)
[ -f "$id_file" ] || { echo "no device-id file under $XDG_DATA_HOME" >&2; exit 1; }
kept=$(cat "$id_file")
head -c 10 "$id_file" >"$id_file.cut" && mv "$id_file.cut" "$id_file"

{ echo "const account = \"$account\";"; cat "$here/damaged_id_second.js"; } >"$work/second.js"
"$casesim" --headless --scenario "$work/second.js"
[ "$(cat "$id_file")" = "$kept" ] || { echo "device-id is not whole again: $(cat "$id_file")" >&2; exit 1; }
[ -f "$id_file.damaged" ] || { echo "the damaged device-id was not kept aside" >&2; exit 1; }
echo "the damaged device id was repaired from its copy"
