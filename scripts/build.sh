#!/usr/bin/env bash
# Configures and builds the game into build/ (Release unless BUILD_TYPE is set).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build_dir=${BUILD_DIR:-build}
# CMAKE_ARGS adds configure options, e.g. CMAKE_ARGS="-DVEVO_BUILD_BENCH=OFF".
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" "$@"
