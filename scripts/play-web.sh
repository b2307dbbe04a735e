#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/build-web.sh) on 127.0.0.1 and prints
# the address to open, each file compressed as the browser accepts it (brotli or gzip, made by
# the build). PORT sets the port (default 8080), BUILD_DIR the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${BUILD_DIR:-build-web}
port=${PORT:-8080}
if [ ! -f "$folder/vevo.wasm" ]; then
  echo "No browser build in $folder: run bash scripts/build-web.sh first" >&2
  exit 1
fi
echo "vevo in the browser: http://127.0.0.1:$port/  (Ctrl+C stops the server)"
exec python3 scripts/web/serve.py "$folder" "$port"
