#!/usr/bin/env bash
# Installs the Debian packages ZELTA needs to build, run and test, when any is missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

ZELTA_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils
  python3-jsonschema
  # The results site's test opens the published pages in headless Chromium (about 80 MB to
  # download, 290 MB installed).
  chromium
)

# Only fuzz/run.sh needs these: clang with its libFuzzer and sanitizer runtimes.
ZELTA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Only scripts/package.sh needs these: dpkg-shlibdeps (dpkg-dev, file) for the package's
# dependencies, and the freedesktop tools its check runs on the installed files.
ZELTA_PACKAGING_PACKAGES=(
  dpkg-dev file
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin libxml2-utils
)

# The packages named (by default ZELTA_PACKAGES) that are not installed.
zelta_missing_packages() {
  local p
  if [ $# -eq 0 ]; then set -- "${ZELTA_PACKAGES[@]}"; fi
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs the missing ones of the packages named (by default ZELTA_PACKAGES).
zelta_install_deps() {
  local missing
  missing=$(zelta_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: $missing" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # shellcheck disable=SC2086
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}
