#!/usr/bin/env bash
# The game and the server as they reach players and operators, run from where
# they were put, told nothing about where their data is:
#   installed.sh prefix BUILD HERE     `cmake --install BUILD --prefix` a temporary folder
#   installed.sh packages BUILD HERE   CPack's .deb files of BUILD, unpacked into a temporary root
# Then: the expected files are there; the installed server starts from its
# configuration file (the flags given win over it), answers /health, keeps a
# save and gives it back; the installed game plays a headless scenario against
# it; SIGTERM stops the server cleanly.
set -euo pipefail
mode=$1 build=$2 here=$3

work=$(mktemp -d)
server_pid=""
finish() {
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "installed.sh ($mode): $*" >&2
  exit 1
}
# Whatever points the programs at the build's copies stays out.
unset CASESIM_RESOURCES CASESIM_DATA CASESIM_BACKEND VAULT_LISTEN VAULT_DB VAULT_DATA VAULT_REDIS VAULT_CONFIG

case $mode in
prefix)
  root=$work/prefix
  cmake --install "$build" --prefix "$root" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
  usr=$root
  etc=$root/etc
  ;;
packages)
  cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
  game_deb=$(echo "$work"/packages/casesim_*.deb)
  server_deb=$(echo "$work"/packages/vault-server_*.deb)
  [ -f "$game_deb" ] && [ -f "$server_deb" ] || fail "cpack made: $(ls "$work/packages")"
  root=$work/root
  for deb in "$game_deb" "$server_deb"; do
    dpkg-deb -x "$deb" "$root"
  done
  usr=$root/usr
  etc=$root/etc

  # What the package manager reads: names, dependencies from the shared
  # libraries (and the QML modules the game loads), the configuration kept
  # as a conffile, the maintainer scripts that make the service's user.
  [ "$(dpkg-deb -f "$game_deb" Package)" = casesim ] || fail "the game's package is not called casesim"
  [ "$(dpkg-deb -f "$server_deb" Package)" = vault-server ] || fail "the server's package is not called vault-server"
  game_depends=$(dpkg-deb -f "$game_deb" Depends)
  server_depends=$(dpkg-deb -f "$server_deb" Depends)
  for d in libqt6core6 libqt6quick6 libqt6quick3d6 libqt6websockets6 libc6 qml6-module-qtquick qml6-module-quick3d; do
    [[ ", $game_depends," == *", $d"[\ ,]* ]] || fail "casesim does not depend on $d: $game_depends"
  done
  for d in libsqlite3-0 libpq5 libssl3 libc6 adduser; do
    [[ ", $server_depends," == *", $d"[\ ,]* ]] || fail "vault-server does not depend on $d: $server_depends"
  done
  [[ "$server_depends" != *libqt6* ]] || fail "the server should not need Qt: $server_depends"
  dpkg-deb -e "$server_deb" "$work/control"
  [ "$(cat "$work/control/conffiles")" = /etc/vault-server/vault-server.conf ] || fail "conffiles: $(cat "$work/control/conffiles")"
  for script in postinst prerm postrm; do
    [ -x "$work/control/$script" ] || fail "$script is missing or not executable"
    sh -n "$work/control/$script" || fail "$script is not valid sh"
  done
  grep -q "adduser --quiet --system --group" "$work/control/postinst" || fail "postinst makes no system user"
  grep -q "/var/lib/vault-server" "$work/control/postinst" || fail "postinst makes no database folder"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac

# The files, each where the platform looks for it.
unit=$(ls "$usr"/lib/systemd/system/vault-server.service 2>/dev/null || true)
for f in "$usr/bin/casesim" "$usr/bin/vault-server" "$usr/share/applications/casesim.desktop" \
         "$usr/share/casesim/Resources/ui/app.png" "$usr/share/casesim/Resources/cases/case_6.png" \
         "$usr/share/casesim/data/catalogue.json" "$usr/share/casesim/data/cases.json" \
         "$usr/share/casesim/data/texts.json" \
         "$usr/share/vault-server/backend.json" "$usr/share/doc/vault-server/README.md" \
         "$etc/vault-server/vault-server.conf" "$unit"; do
  [ -n "$f" ] && [ -e "$f" ] || fail "missing: ${f:-the systemd unit}"
done
[ -x "$usr/bin/casesim" ] && [ -x "$usr/bin/vault-server" ] || fail "the programs are not executable"
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/casesim.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  w=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4)) h=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
desktop=$usr/share/applications/casesim.desktop
for line in "Type=Application" "Exec=casesim" "Icon=casesim" "Name=Case Simulator"; do
  grep -qx "$line" "$desktop" || fail "the desktop entry lacks $line"
done
grep -q "^Categories=.*Game;" "$desktop" || fail "the desktop entry is not in the Game category"
for lang in ru de fr es pt zh_CN ja ko; do
  for key in GenericName Comment Keywords; do
    grep -q "^$key\[$lang\]=." "$desktop" || fail "the desktop entry has no $key in $lang"
  done
done
if [ "$mode" = packages ]; then
  program=/usr/bin/vault-server config=/etc/vault-server/vault-server.conf
else
  program=$usr/bin/vault-server config=$etc/vault-server/vault-server.conf
fi
grep -qx "ExecStart=$program --config $config" "$unit" || fail "the unit does not start $program with $config: $(grep ExecStart "$unit")"
for line in "User=vault-server" "Group=vault-server" "StateDirectory=vault-server" "KillSignal=SIGTERM"; do
  grep -qx "$line" "$unit" || fail "the unit lacks $line"
done
if command -v systemd-analyze >/dev/null 2>&1; then
  # systemd's own reading of the unit, with the program where this test put it.
  mkdir -p "$work/unit"
  sed "s|^ExecStart=$program|ExecStart=$usr/bin/vault-server|" "$unit" >"$work/unit/vault-server.service"
  verdict=$(systemd-analyze verify "$work/unit/vault-server.service" 2>&1) || fail "systemd-analyze: $verdict"
  [ -z "$verdict" ] || fail "systemd-analyze has remarks on the unit: $verdict"
fi

# The installed server, started the way the unit starts it; the database and
# the address come as flags, which win over the configuration file's.
"$usr/bin/vault-server" --config "$etc/vault-server/vault-server.conf" --db "$work/vault.sqlite" \
  --listen 127.0.0.1:0 >"$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log" | head -n 1)
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; fail "the installed server did not start"; }
grep -q "build $(sed -n 's/.*"build": *"\([0-9]*\)".*/\1/p' "$usr/share/vault-server/backend.json")" "$work/server.log" ||
  fail "the server did not read its installed backend.json: $(cat "$work/server.log")"
url=http://127.0.0.1:$port
[ "$(curl -fsS --max-time 10 "$url/health")" = ok ] || fail "/health does not answer ok"
key=installed-test-key-0123456789
saved=$(curl -sS --max-time 10 --data-urlencode Id=INSTALLED --data-urlencode 'SaveFile={"rank":2,"name2":"Installed"}' \
  --data-urlencode LastSeen= --data-urlencode Coins=40 --data-urlencode DonateTime=91 --data-urlencode Key=$key \
  "$url/vault/getdata3.php")
[ "$saved" = saved ] || fail "the save was answered: $saved"
fetched=$(curl -sS --max-time 10 --data-urlencode Id=INSTALLED --data-urlencode SaveFile= --data-urlencode Key=$key \
  "$url/vault/lognew2.php")
[ "$fetched" = '{"rank":2,"name2":"Installed"}' ] || fail "the fetch gave: $fetched"

# The installed game against it.
{
  echo "const installedArt = \"$usr/share/casesim/Resources/\";"
  cat "$here/installed_game.js"
} >"$work/installed_game.js"
XDG_DATA_HOME=$work/phone "$usr/bin/casesim" --headless --scenario "$work/installed_game.js" --backend "$url" \
  --device-id installed-phone >"$work/game.out" 2>"$work/game.err" || {
  cat "$work/game.out" "$work/game.err" >&2
  fail "the installed game's scenario failed"
}
cat "$work/game.out"
grep -q "POST /vault/getdata3.php 200 .* id=INSTALLED-PHONE" "$work/server.log" || fail "the game's save did not reach the server"

kill -TERM "$server_pid"
status=0
wait "$server_pid" || status=$?
server_pid=""
[ "$status" = 0 ] || fail "the server ended with status $status"
grep -q "vault-server: stopped$" "$work/server.log" || fail "the server did not stop cleanly: $(tail -n 3 "$work/server.log")"
echo "installed.sh ($mode): the installed game and server work"
