#!/usr/bin/env bash
# Runs every test headless: once in the normal build, then once more built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a separate folder, and then
# every fuzz target for a few seconds over its seed corpus (built with clang in a
# third folder).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
ASAN_BUILD=${2:-build-asan}
FUZZ_BUILD=${3:-build-fuzz}
JOBS=$(nproc 2>/dev/null || echo 2)

export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/casesim-runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

echo "== tests =="
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCASESIM_SANITIZE=ON -DCASESIM_BENCHMARKS=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$ASAN_BUILD" -j "$JOBS"
# Leaks are not checked: the system's graphics and font libraries keep caches
# for the life of the process that the checker would report on every test.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$ASAN_BUILD" --output-on-failure -j "$JOBS"

echo "== fuzz targets, 5 s each =="
cmake -S . -B "$FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVAULT_FUZZ=ON -DCASESIM_BENCHMARKS=OFF >/dev/null
cmake --build "$FUZZ_BUILD" -j "$JOBS" --target vault_fuzz
unset ASAN_OPTIONS UBSAN_OPTIONS  # libFuzzer sets its own
tests/fuzz/run-fuzz.sh "$FUZZ_BUILD" 5
echo "== all tests passed =="
