#!/usr/bin/env bash
# Builds the Debian package zelta_VERSION_amd64.deb in build/package (Release; the GUI tests
# take the screenshot of the main window it carries).
#
#   scripts/package.sh            build the package
#   scripts/package.sh --check    and check it: its file list and dependencies, the desktop
#                                 entry and metainfo with their validators, and that the MIME
#                                 database of a scratch root with the package in it knows .zlt
#                                 files and opens them with ZELTA
#   scripts/package.sh --install  and install it with apt-get (through sudo when not root)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh

check=0
install=0
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --install) install=1 ;;
    *)
      echo "usage: scripts/package.sh [--check] [--install]" >&2
      exit 2
      ;;
  esac
done

zelta_install_deps
zelta_install_deps "${ZELTA_PACKAGING_PACKAGES[@]}"

build=build/package
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
  -DZELTA_BUILD_BENCH=OFF -DZELTA_SCREENSHOT="$PWD/$build/test-artifacts/split_frame_draw.png" \
  >/dev/null
cmake --build "$build" -j "${ZELTA_JOBS:-$(nproc)}" --target zelta zelta-cli zelta_gui_tests

# The screenshot: the GUI test that takes it, alone.
rm -rf "$build/test-artifacts"
ZELTA_TEST_ARTIFACTS="$PWD/$build/test-artifacts" ZELTA_GUI_TEST=SplitFrameScreenshotTest \
  QT_QPA_PLATFORM=offscreen "$build/tests/gui/zelta_gui_tests" drawOfAStartedElimination >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/zelta_${version}_amd64.deb
rm -f "$build"/zelta_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; exit 1; }
echo "$deb"
dpkg-deb -f "$deb" Depends

if [ "$check" = 1 ]; then
  scripts/check-package.sh "$deb" "$version"
fi

if [ "$install" = 1 ]; then
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
fi
