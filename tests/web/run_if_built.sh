#!/usr/bin/env bash
# run_if_built.sh BUILD_DIR: the browser test, for CTest. Skipped (status 77) unless
# scripts/build-web.sh made that folder and scripts/test-web.sh installed puppeteer-core.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
if [ ! -f "$folder/vevo.wasm" ] || [ ! -d "$here/node_modules/puppeteer-core" ] ||
  [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "skipped: no browser build in $folder (bash scripts/build-web.sh && bash scripts/test-web.sh)"
  exit 77
fi
exec node "$here/browser_test.mjs" "$folder"
