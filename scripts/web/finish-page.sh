#!/usr/bin/env bash
# finish-page.sh WEB_SOURCE BUILD_DIR: what the page needs beside the game's files, after each
# link: the manifest and its icons (an installable web app), the offline worker stamped with
# this build's files, and a .br and a .gz of each file, for a server to send as they are.
# The same files in give the same files out (no names or times in the archives).
set -euo pipefail
web=$1
out=$2
# The packer names the data with a random id (read only by a preload cache the page does not
# use): the data's own hash instead, so the same build gives the same vevo.js. Written only when
# it differs, so a finished vevo.js stays older than what is made from it.
id=$(sha256sum "$out/vevo.data" | cut -c1-32 | sed -E 's/(.{8})(.{4})(.{4})(.{4})(.{12})/\1-\2-\3-\4-\5/')
if ! grep -q "\"package_uuid\":\"$id\"" "$out/vevo.js"; then
  sed -i -E "s/\"package_uuid\":\"[0-9a-f-]{36}\"/\"package_uuid\":\"$id\"/" "$out/vevo.js"
fi
cp "$web/page/manifest.webmanifest" "$out/"
for size in 192 512; do
  rsvg-convert -w "$size" -h "$size" "$web/page/icon.svg" -o "$out/icon-$size.png"
done
files=(index.html vevo.js vevo.wasm vevo.data manifest.webmanifest icon-192.png icon-512.png)
stamp=$(cd "$out" && cat "${files[@]}" | sha256sum | cut -c1-16)
sed "s/@VEVO_BUILD@/$stamp/" "$web/page/sw.js" >"$out/sw.js"

# Each file is packed again only when it changed since its archives were made.
pack() {
  local file=$1
  if [ "$out/$file.br" -nt "$out/$file" ] && [ "$out/$file.gz" -nt "$out/$file" ]; then
    return 0
  fi
  gzip -9 -n -c "$out/$file" >"$out/$file.gz.tmp" && mv "$out/$file.gz.tmp" "$out/$file.gz"
  brotli -q 11 -f -o "$out/$file.br.tmp" "$out/$file" && mv "$out/$file.br.tmp" "$out/$file.br"
  # (brotli gives its output the input's time: newer than the file it packs, it says it is current.)
  touch "$out/$file.br" "$out/$file.gz"
}
pids=()
for file in index.html vevo.js vevo.wasm vevo.data sw.js manifest.webmanifest; do
  pack "$file" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
