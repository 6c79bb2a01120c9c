#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (PIZZA_JOBS caps the parallel
# compiles and tests; default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
cd build
ctest --output-on-failure -j"${PIZZA_JOBS:-$(nproc)}" "$@"
