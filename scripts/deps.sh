#!/usr/bin/env bash
# Checks the Debian packages the build needs (with the argument windows, those
# of the Windows build too); installs the missing ones when run
# as root, otherwise prints the exact command to run and stops.
set -eu
packages=(cmake make g++ pkg-config libgtest-dev libpng-dev libsixel-dev libbenchmark-dev
          libcsv-dev nettle-dev libboost-math-dev nlohmann-json3-dev libcairo2-dev fonts-dejavu-core poppler-utils
          console-setup-linux fonts-spleen python3 tmux dpkg-dev man-db clang libclang-rt-14-dev
          strace lintian r-base-core r-cran-survival)
# bash scripts/deps.sh windows (make windows): the mingw-w64 cross compiler, its
# zlib, GoogleTest's sources, Wine for the tests, what unpacks the C libraries'
# sources, and nsis for the installer.
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine wine64 xz-utils nsis)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
else
  echo "Missing build dependencies. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
