#!/usr/bin/env bash
# Runs every fuzz target of BUILD/fuzz (built with -DVAULT_FUZZ=ON, target vault_fuzz) for SECONDS
# each, starting from its seed corpus in tests/fuzz/corpus/<target>/. New inputs go to a scratch
# folder, never into the repository. Fails, naming the target and keeping the input that did it,
# on any crash, sanitizer report, leak or time-out.
#
#   tests/fuzz/run-fuzz.sh [BUILD] [SECONDS]   (defaults: build-fuzz, 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${1:-build-fuzz}
SECONDS_EACH=${2:-5}
targets=("$BUILD"/fuzz/fuzz_*)
if [ ! -x "${targets[0]}" ]; then
  echo "run-fuzz: no fuzz targets in $BUILD/fuzz; configure with -DVAULT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ and build vault_fuzz" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vault-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "${targets[@]}"; do
  name=$(basename "$target")
  seeds=tests/fuzz/corpus/$name
  mkdir -p "$scratch/$name" "$scratch/$name-crash"
  if "$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$scratch/$name-crash/" "$scratch/$name" "$seeds" \
       >"$scratch/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$' || echo "?")
    echo "run-fuzz: $name: $runs inputs in ${SECONDS_EACH}s, no crash"
  else
    echo "run-fuzz: $name FAILED:" >&2
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$scratch/$name.log" | head -20 >&2 || tail -30 "$scratch/$name.log" >&2
    mkdir -p "$BUILD/fuzz-crashes"
    cp -r "$scratch/$name-crash/." "$BUILD/fuzz-crashes/" 2>/dev/null || true
    echo "run-fuzz: the input is kept in $BUILD/fuzz-crashes/" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "run-fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
