#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for SECONDS on one core.
#
#   fuzz/run.sh TARGET|all SECONDS [LIBFUZZER-OPTION...]
#
# Targets: tournament_file, profile, cell_store, cli_build. Each runs on a working corpus in
# build/fuzz/corpus/TARGET, started from the committed seeds (fuzz/corpus/TARGET) and kept
# between runs, so that new finds accumulate there. With ZELTA_FUZZ_MERGE=1 the finds that add
# coverage are merged into fuzz/corpus/TARGET afterwards (commit only a few small ones). A crash
# is written to build/fuzz/crashes/; see fuzz/README.md for turning it into a corpus file.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
zelta_install_deps "${ZELTA_PACKAGES[@]}" "${ZELTA_FUZZ_PACKAGES[@]}"

if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET|all SECONDS [LIBFUZZER-OPTION...]" >&2
  exit 2
fi
which=$1
seconds=$2
shift 2
all=(tournament_file profile cell_store cli_build)
if [ "$which" = all ]; then targets=("${all[@]}"); else targets=("$which"); fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DCMAKE_CXX_FLAGS="$flags" \
  -DZELTA_BUILD_GUI=OFF -DZELTA_BUILD_TESTS=OFF -DZELTA_BUILD_BENCH=OFF -DZELTA_FUZZ=ON >/dev/null
build=()
for t in "${targets[@]}"; do build+=("fuzz_$t"); done
cmake --build build/fuzz -j "${ZELTA_JOBS:-1}" --target "${build[@]}"

mkdir -p build/fuzz/crashes
for t in "${targets[@]}"; do
  work=build/fuzz/corpus/$t
  mkdir -p "$work"
  echo "== $t: $seconds s" >&2
  code=0
  build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/crashes/"$t"- "$@" "$work" fuzz/corpus/"$t" || code=$?
  if [ "${ZELTA_FUZZ_MERGE:-0}" = 1 ]; then
    build/fuzz/fuzz/fuzz_"$t" -merge=1 fuzz/corpus/"$t" "$work"
  fi
  [ "$code" -eq 0 ] || exit "$code"
done
