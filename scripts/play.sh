#!/usr/bin/env bash
# Builds the game and plays it. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target vevo
exec ./"${BUILD_DIR:-build}"/app/vevo "$@"
