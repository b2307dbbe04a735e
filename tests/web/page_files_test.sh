#!/usr/bin/env bash
# page_files_test.sh BUILD_DIR: the browser build's files as they are served: each has its
# .br and .gz, each archive unpacks to its file, the offline worker names this build's stamp,
# and nothing of the build machine is kept (no clone, cache or home path; no random package
# id). Skipped (77) unless scripts/build-web.sh made that folder.
set -euo pipefail
folder=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ ! -f "$folder/vevo.wasm" ] || [ ! -f "$folder/sw.js" ]; then
  echo "skipped: no browser build in $folder (bash scripts/build-web.sh)"
  exit 77
fi
fail() { echo "FAIL: $*"; exit 1; }
for file in index.html vevo.js vevo.wasm vevo.data sw.js manifest.webmanifest; do
  for packed in br gz; do
    [ "$folder/$file.$packed" -nt "$folder/$file" ] || fail "$file.$packed is missing or older"
  done
  cmp -s <(gzip -dc "$folder/$file.gz") "$folder/$file" || fail "$file.gz is not $file"
  cmp -s <(brotli -dc "$folder/$file.br") "$folder/$file" || fail "$file.br is not $file"
done
for file in icon-192.png icon-512.png; do
  [ -s "$folder/$file" ] || fail "no $file for the manifest"
done
for place in "$root" "${XDG_CACHE_HOME:-$HOME/.cache}" "$HOME/"; do
  for file in vevo.wasm vevo.js vevo.data; do
    if grep -qaF "$place" "$folder/$file"; then fail "$file holds the build machine's $place"; fi
  done
done
id=$(sha256sum "$folder/vevo.data" | cut -c1-32 | sed -E 's/(.{8})(.{4})(.{4})(.{4})(.{12})/\1-\2-\3-\4-\5/')
grep -q "\"package_uuid\":\"$id\"" "$folder/vevo.js" || fail "vevo.js names its data with a random id"
stamp=$(cd "$folder" && cat index.html vevo.js vevo.wasm vevo.data manifest.webmanifest \
  icon-192.png icon-512.png | sha256sum | cut -c1-16)
grep -q "const build = '$stamp';" "$folder/sw.js" || fail "sw.js does not name this build"
echo "page files: compressed copies match, worker stamped $stamp, no build-machine paths"
