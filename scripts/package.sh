#!/usr/bin/env bash
# Builds the Debian package vevo_<version>_<arch>.deb into the repository's
# top folder, from a Release build in build-package/ (BUILD_DIR for another).
# Arguments go to the build, e.g. `bash scripts/package.sh -j3`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build_dir=${BUILD_DIR:-build-package}
# CMAKE_ARGS adds configure options (a compiler launcher, say).
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEVO_BUILD_TESTS=OFF -DVEVO_BUILD_BENCH=OFF \
  -DVEVO_INSTALL_AUDIO="$PWD/$build_dir/assets/audio-packed" ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" "$@"
# The longer clips go in as Ogg Vorbis, as in the browser build: a tenth of the size.
bash scripts/web/pack-sounds.sh "$build_dir/assets/audio" "$build_dir/assets/audio-packed"
rm -f "$build_dir"/vevo_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)
package=$(cd "$build_dir" && ls vevo_*.deb)
mv "$build_dir/$package" .
echo "$PWD/$package"
