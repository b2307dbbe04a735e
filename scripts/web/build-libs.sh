#!/usr/bin/env bash
# Builds the game's libraries for the browser, once, from Debian's own source packages, into a
# cache folder outside the clone keyed by their versions and this recipe. Prints the prefix.
# Later runs with the same versions find the prefix and build nothing.
set -euo pipefail
jobs=${WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Bump when a change below changes what gets built.
recipe=2
sources=(libsdl2 freetype libsdl2-ttf libsdl2-image openssl libogg libvorbis flac opus libsndfile
  pugixml)
# The versions the source lists offer, newest first.
versions() { apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -rV; }

key_text="recipe=$recipe emcc=$(emcc --version 2>/dev/null | head -1)"
for source in "${sources[@]}"; do
  key_text+=" $source=$(versions "$source" | tr '\n' ',')"
done
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vevo-web/$key
prefix=$cache/prefix
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

src() { find "$cache/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }
# The libraries' file names (in their asserts) and install paths end up in the game: they
# name a neutral folder, never this machine's cache.
neutral=/vevo-web
map_paths="-ffile-prefix-map=$cache=$neutral"

# A run that stopped half way goes on where it stopped: each library leaves a stamp.
mkdir -p "$cache/src" "$prefix"
printf '%s\n' "$key_text" >"$cache/key.txt"
cd "$cache/src"
# A mirror's security pool may lag its list: fall back to older versions of the package.
for source in "${sources[@]}"; do
  [ -n "$(src "$source")" ] && continue
  fetched=
  for version in $(versions "$source"); do
    if apt-get source --only-source "$source=$version" >>"$cache/fetch.log" 2>&1; then
      fetched=$version
      break
    fi
  done
  if [ -z "$fetched" ]; then
    echo "apt-get source $source failed (are deb-src lines enabled?): see $cache/fetch.log" >&2
    exit 1
  fi
done

# CMake reads type sizes out of the test program, which the browser toolchain
# writes as JavaScript and wasm: give the sizes of wasm32 (musl) up front.
sizes=$cache/type-sizes.cmake
: >"$sizes"
for pair in INT16_SIZE=2 UINT16_SIZE=2 U_INT16_SIZE=2 INT32_SIZE=4 UINT32_SIZE=4 U_INT32_SIZE=4 \
  INT64_SIZE=8 SHORT_SIZE=2 INT_SIZE=4 LONG_SIZE=4 LONG_LONG_SIZE=8 SIZEOF_INT64_T=8 \
  SIZEOF_LONG=4 SIZEOF_LONG_LONG=8 SIZEOF_SSIZE_T=4 SIZEOF_WCHAR_T=4 SIZEOF_VOIDP=4 \
  SIZEOF_OFF_T=8; do
  printf 'set(HAVE_%s TRUE CACHE INTERNAL "")\nset(%s %s CACHE INTERNAL "")\n' \
    "${pair%=*}" "${pair%=*}" "${pair#*=}" >>"$sizes"
done

cmake_lib() { # cmake_lib SOURCE_DIR [cmake options...]
  local dir=$1
  shift
  local stamp=$cache/done-$(basename "$dir")
  [ -f "$stamp" ] && return 0
  rm -rf "$dir/build-web"
  emcmake cmake -C "$sizes" -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$map_paths" \
    -DCMAKE_CXX_FLAGS="$map_paths" "$@" >/dev/null
  cmake --build "$dir/build-web" -j"$jobs" >/dev/null
  cmake --install "$dir/build-web" >/dev/null
  touch "$stamp"
}

echo "building SDL2" >&2
cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "building freetype" >&2
cmake_lib "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
echo "building SDL2_ttf" >&2
cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
echo "building SDL2_image" >&2
cmake_lib "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF
echo "building libogg" >&2
cmake_lib "$(src libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
echo "building libvorbis" >&2
cmake_lib "$(src libvorbis)"
echo "building FLAC" >&2
cmake_lib "$(src flac)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON -DBUILD_CXXLIBS=OFF -DWITH_STACK_PROTECTOR=OFF
echo "building Opus" >&2
# Its release tarball lacks this file, which only picks a default build type.
touch "$(src opus)/opus_buildtype.cmake"
cmake_lib "$(src opus)" -DOPUS_BUILD_TESTING=OFF -DOPUS_BUILD_PROGRAMS=OFF -DOPUS_STACK_PROTECTOR=OFF
echo "building libsndfile" >&2
cmake_lib "$(src libsndfile)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_CPACK=OFF -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DBUILD_REGTEST=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_Speex=ON -DCMAKE_DISABLE_FIND_PACKAGE_SQLite3=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_mp3lame=ON -DCMAKE_DISABLE_FIND_PACKAGE_mpg123=ON
echo "building pugixml" >&2
cmake_lib "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
echo "building OpenSSL libcrypto" >&2
[ -f "$cache/done-openssl" ] || (
  cd "$(src openssl)"
  # Installed by hand below: the prefix it is told is only the name it keeps.
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-tests no-afalgeng no-secure-memory --prefix="$neutral" --openssldir="$neutral/ssl" \
    --libdir=lib "$map_paths" CROSS_COMPILE="" >/dev/null
  emmake make -j"$jobs" CROSS_COMPILE= build_generated libcrypto.a >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp -r include/openssl "$prefix/include/"
  cp libcrypto.a "$prefix/lib/"
  touch "$cache/done-openssl"
)
touch "$prefix/.complete"
echo "$prefix"
