#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to Google Benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zelta_install_deps
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELTA_BUILD_GUI=OFF \
  -DZELTA_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench --target zelta_bench
exec build/bench/bench/zelta_bench "$@"
