#!/usr/bin/env bash
# Builds ZELTA in Release (installing what is missing) and starts the desktop program.
# Arguments are passed on, e.g. ./run.sh cup.zlt
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
zelta_install_deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZELTA_BUILD_TESTS=OFF -DZELTA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zelta zelta-cli
exec build/release/src/gui/zelta "$@"
