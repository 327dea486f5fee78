#!/usr/bin/env bash
# Builds the core and CLI tests (and the fuzz targets' corpus replays) with AddressSanitizer and
# UndefinedBehaviorSanitizer in build/asan, without the desktop program, and runs them through
# ctest. Any sanitizer report fails the run, also one of a zelta-cli the tests start: reports go
# to files in build/asan/reports, which must stay empty. Arguments are passed on to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zelta_install_deps

build=build/asan
reports=$PWD/$build/reports
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DZELTA_BUILD_GUI=OFF -DZELTA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${ZELTA_JOBS:-$(nproc)}"

rm -rf "$reports"
mkdir -p "$reports"
# A report ends the process with exit code 86 (no exit code the program gives itself).
export ASAN_OPTIONS="log_path=$reports/asan:exitcode=86:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"
code=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@" || code=$?
if [ -n "$(ls -A "$reports")" ]; then
  echo "sanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "--- $f" >&2
    cat "$f" >&2
  done
  exit 1
fi
exit "$code"
