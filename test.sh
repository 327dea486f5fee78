#!/usr/bin/env bash
# Builds ZELTA with its tests (installing what is missing) and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh
zelta_install_deps
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
scripts/check-includes.sh
scripts/check-ids.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
