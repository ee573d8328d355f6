#!/bin/bash
# no_texts.sh CASESIM DATA_DIR: the game started once without data/texts.json and once with a file that
# is not JSON (no_texts.js checks both runs).
set -euo pipefail
casesim=$1 data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
for f in "$data"/*.json; do
  [ "$(basename "$f")" = texts.json ] || cp "$f" "$work/data/"
done
CASESIM_DATA="$work/data" "$casesim" --headless --scenario "$here/no_texts.js" --device-language German
echo '{"texts": [' > "$work/data/texts.json"
CASESIM_DATA="$work/data" "$casesim" --headless --scenario "$here/no_texts.js" --device-language German
