# The browser build's libraries, built for it by scripts/web/build-libs.sh into
# VEVO_WEB_PREFIX, under the names the native build finds them by.
if(NOT VEVO_WEB_PREFIX)
  message(FATAL_ERROR "Set VEVO_WEB_PREFIX to the prefix of the libraries built for the browser")
endif()
list(APPEND CMAKE_PREFIX_PATH ${VEVO_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${VEVO_WEB_PREFIX})

# The toolchain's standard library lacks <coroutine>; symmetric transfer between
# routines needs wasm tail calls; the save file's code throws and catches.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options(-mtail-call -fwasm-exceptions
  # The shim is what the toolchain warns about; its next version has <coroutine>.
  -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fwasm-exceptions)
# No path of the machine that built it in the page: the clone's and the
# libraries' cache folder get neutral names.
get_filename_component(vevo_web_cache ${VEVO_WEB_PREFIX} DIRECTORY)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=/vevo
  -ffile-prefix-map=${vevo_web_cache}=/vevo-web)

# The linker's JavaScript passes need Debian's node modules, however the build is started.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

find_package(Threads REQUIRED)

# Ours, never the toolchain's own SDL2 (its sysroot is searched first).
foreach(package SDL2 SDL2_ttf SDL2_image pugixml SndFile Ogg Vorbis FLAC Opus)
  set(${package}_DIR ${VEVO_WEB_PREFIX}/lib/cmake/${package} CACHE PATH "" FORCE)
endforeach()

# The static builds export their targets under *-static names.
function(vevo_web_target name)
  add_library(${name} INTERFACE IMPORTED)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  vevo_web_target(SDL2::SDL2 SDL2::SDL2-static)
endif()
find_package(SDL2_ttf REQUIRED CONFIG)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  vevo_web_target(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
endif()
# Built with its own PNG reader, yet its installed config asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
if(NOT TARGET SDL2_image::SDL2_image)
  vevo_web_target(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)
endif()
find_package(pugixml REQUIRED CONFIG)
find_package(SndFile REQUIRED CONFIG)
vevo_web_target(PkgConfig::SNDFILE SndFile::sndfile)

add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION ${VEVO_WEB_PREFIX}/lib/libcrypto.a
  INTERFACE_INCLUDE_DIRECTORIES ${VEVO_WEB_PREFIX}/include)
