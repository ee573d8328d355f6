#!/usr/bin/env bash
# Runs the client's benchmarks of the targets (inventory changes, memory per item, save bytes, strip,
# start-up beside a bare Qt Quick window) from one or more build folders, one after the other in this
# run, each program headless; the memory is measured in a process of its own, and the inventory
# changes run at 100,000 items too. Build them in Release:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-rel --target casesim bare_window inventory_bench startup_bench case_opening_bench
#   bench/client/run-figures.sh build-rel [other-build ...]
set -euo pipefail
export QT_QPA_PLATFORM=offscreen
for build in "$@"; do
  bin="$build/bench/bin"
  echo "##### $build"
  "$bin/case_opening_bench" --benchmark_filter='FillStrip|SpinningFrame'
  "$bin/startup_bench"
  "$(dirname "$0")/app/startup-processes.sh" "$build"
  "$bin/inventory_bench" --benchmark_filter='Memory'
  CASESIM_BENCH_HUGE=1 "$bin/inventory_bench" --benchmark_filter='-Memory'
done
