#!/usr/bin/env bash
# CI: builds the fuzz targets and runs each about ten seconds on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
make fuzz FUZZ_SECONDS="${FUZZ_SECONDS:-10}"
