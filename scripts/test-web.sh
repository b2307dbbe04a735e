#!/usr/bin/env bash
# Runs the browser test (tests/web) on the browser build in build-web/ (BUILD_DIR), in
# headless Chromium. Installs puppeteer-core from the lock file the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(pwd)/${BUILD_DIR:-build-web}
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
fi
node tests/web/browser_test.mjs "$folder"
