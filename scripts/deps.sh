#!/usr/bin/env bash
# Checks the Debian packages the build needs; installs the missing ones when run
# as root, otherwise prints the exact command to run and stops.
set -eu
packages=(cmake make g++ pkg-config libgtest-dev libpng-dev libsixel-dev libbenchmark-dev
          libcsv-dev libboost-math-dev nlohmann-json3-dev libcairo2-dev fonts-dejavu-core poppler-utils
          console-setup-linux fonts-spleen python3 tmux dpkg-dev man-db clang libclang-rt-14-dev
          strace)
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
