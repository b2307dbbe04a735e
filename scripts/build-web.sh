#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html, vevo.js, vevo.wasm, vevo.data,
# the installable app's manifest, icons and offline worker, a .br and .gz of each file).
# Installs what is missing (as root), builds the libraries once into
# ${XDG_CACHE_HOME:-~/.cache}/vevo-web/<key> (reused while their versions stay), makes the
# sounds with a native build in build-web-host/, then cross-compiles the game.
# WEB_JOBS sets the parallel jobs (default: the cores, at most 6); BUILD_DIR the output folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=${BUILD_DIR:-build-web}
host=${HOST_BUILD_DIR:-build-web-host}
jobs=${WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
start=$(date +%s)
step() { echo "build-web: $* ($(($(date +%s) - start)) s)"; }

bash scripts/web/deps.sh

step "libraries"
prefix=$(WEB_JOBS=$jobs bash scripts/web/build-libs.sh)

step "sounds (native sfxgen)"
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEVO_BUILD_TESTS=OFF \
  -DVEVO_BUILD_BENCH=OFF >/dev/null
cmake --build "$host" --target sounds -j"$jobs" >/dev/null
bash scripts/web/pack-sounds.sh "$host/assets/audio" "$host/assets/audio-web"

step "game"
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEVO_WEB_PREFIX="$prefix" \
  -DVEVO_WEB_AUDIO="$root/$host/assets/audio-web" >/dev/null
cmake --build "$out" --target page -j"$jobs"
size() { du -cb "$@" | tail -1 | cut -f1 | awk '{printf "%.1f MB", $1 / 1e6}'; }
step "done: $out/index.html ($(size "$out"/{index.html,vevo.js,vevo.wasm,vevo.data}) to download," \
  "$(size "$out"/{index.html,vevo.js,vevo.wasm,vevo.data}.br) with brotli)"
