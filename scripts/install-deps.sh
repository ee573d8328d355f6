#!/usr/bin/env bash
# Installs every Debian package the game client, the backend server, the asset
# tool, the tests and the benchmarks need. Safe to run again: apt only adds what
# is missing.
set -euo pipefail

PACKAGES=(
  # tool chain
  build-essential cmake ninja-build pkg-config git ca-certificates clang-format
  # the Debian packages (make package): dpkg-shlibdeps and the file type check CPack runs
  dpkg-dev file
  # Qt 6 client and asset tool
  qt6-base-dev qt6-base-private-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-quick3d-dev qt6-multimedia-dev qt6-websockets-dev qt6-shadertools-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml
  qml6-module-qtqml-workerscript qml6-module-qtqml-models qml6-module-qtquick-shapes
  qml6-module-quick3d qml6-module-quick3d-assetutils qml6-module-quick3d-helpers
  qml6-module-qtmultimedia qml6-module-qtwebsockets
  fonts-noto-cjk fonts-noto-core
  # headless display for playing and screenshots
  xvfb xauth
  # backend server
  libboost-dev libssl-dev libsqlite3-dev sqlite3 libpq-dev nlohmann-json3-dev
  # compressed saves, in the game and the server
  zlib1g-dev
  # the game's choice of fonts
  libfontconfig-dev
  # tests and benchmarks; python3 runs scripts/mutation-check
  libgtest-dev libgmock-dev libbenchmark-dev postgresql redis-server procps curl python3
  # the fuzz targets (libFuzzer comes with clang's runtime libraries)
  clang libclang-rt-dev
  # the balancer in front of several servers (the scale-out test starts its own, unprivileged)
  nginx
)

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: this script needs a Debian-based system with apt-get (Debian 12 or newer)." >&2
  echo "install-deps: on other systems install the equivalents of: ${PACKAGES[*]}" >&2
  exit 1
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "install-deps: run as root or install sudo." >&2
    exit 1
  fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed."
  exit 0
fi

echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
# The PostgreSQL and Redis packages start system services on some machines; the
# tests start their own throwaway servers on loopback and need none of them.
echo "install-deps: done."
