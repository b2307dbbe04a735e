#!/usr/bin/env bash
# What the browser build needs beyond the native one: the cross-compiler, the
# source lists of Debian's packages (the libraries are built from them), a
# converter for the sounds, the page's icon drawer and compressors, Chromium and
# npm for the browser test.
set -euo pipefail
bash "$(dirname "$0")/../deps.sh"

PACKAGES=(emscripten dpkg-dev sndfile-programs librsvg2-bin brotli gzip chromium)
command -v npm >/dev/null || PACKAGES+=(npm)
missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
has_sources() {
  grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if [ ${#missing[@]} -eq 0 ] && has_sources; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "The browser build needs, as root:"
  has_sources || echo "  deb-src lines beside the deb lines of /etc/apt/sources.list(.d)"
  [ ${#missing[@]} -eq 0 ] || echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! has_sources; then
  # The source lists of the same mirrors as the binary ones.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/vevo-deb-src.sources
  else
    grep -hE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' \
      >/etc/apt/sources.list.d/vevo-deb-src.list
  fi
fi
apt-get update
[ ${#missing[@]} -eq 0 ] || apt-get install -y --no-install-recommends "${missing[@]}"
