#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). Extra arguments go to cmake;
# PIZZA_JOBS caps the parallel compiles (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"${PIZZA_JOBS:-$(nproc)}"
