# Sourced by the scripts here: start_vault VAULT_SERVER DATA_DIR starts a vault-server of its own on a
# free loopback port with a throwaway SQLite file in $work (made here), sets $port, and stops it and
# removes $work when the script exits.
work=$(mktemp -d)
pid=""
finish() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

start_vault() {
  "$1" --listen 127.0.0.1:0 --db "$work/vault.sqlite" --data "$2" >"$work/vault.log" 2>&1 &
  pid=$!
  port=""
  for _ in $(seq 1 100); do
    port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/vault.log" | head -n 1)
    [ -n "$port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "vault-server did not start:" >&2
  cat "$work/vault.log" >&2
  exit 1
}
