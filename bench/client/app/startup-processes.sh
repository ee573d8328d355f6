#!/usr/bin/env bash
# The start-up as a player meets it: whole processes, from exec to the first frame drawn. The game
# (`casesim --headless --quit-after-first-frame`, no backend) and the bare Qt Quick window
# (bench/bin/bare_window) are started in turn, RUNS times each, from one or more build folders; the
# medians and their ratio are printed. Build in Release:
#   cmake --build build-rel --target casesim bare_window
#   bench/client/app/startup-processes.sh [RUNS] build-rel [other-build ...]
set -euo pipefail
runs=7
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  runs=$1
  shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [RUNS] BUILD [BUILD ...]" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-/tmp/casesim-runtime-$(id -u)}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Milliseconds one run of the command takes.
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'; }

# A build without the bare window (one from before it) is measured beside another build's.
for build in "$@"; do
  [ -x "$build/bench/bin/bare_window" ] && { any_bare="$build/bench/bin/bare_window"; break; }
done
[ -n "${any_bare:-}" ] || { echo "no build has bench/bin/bare_window: build the target bare_window" >&2; exit 2; }
floor() { [ -x "$1/bench/bin/bare_window" ] && echo "$1/bench/bin/bare_window" || echo "$any_bare"; }
declare -A game bare
for ((i = 0; i < runs; ++i)); do
  for build in "$@"; do
    bare[$build]+="$(elapsed "$(floor "$build")") "
    game[$build]+="$(elapsed "$build/bin/casesim" --headless --quit-after-first-frame --backend "") "
  done
done
for build in "$@"; do
  g=$(tr ' ' '\n' <<<"${game[$build]}" | grep . | median)
  b=$(tr ' ' '\n' <<<"${bare[$build]}" | grep . | median)
  echo "$build: game to its first frame ${g} ms, bare window ${b} ms (medians of $runs): $(awk -v g="$g" -v b="$b" 'BEGIN { printf "%.2f", g / b }')x"
done
