# The Debian package, from the install rules: `cpack -G DEB` in a build folder
# configured with CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh does both).
set(CPACK_PACKAGE_NAME vevo)
set(CPACK_PACKAGE_VENDOR "The Vevo authors")
set(CPACK_PACKAGE_CONTACT "The Vevo authors <vevo@vevo.game>" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one day in the life of Vevo, told in fourteen small scenes")
set(CPACK_PACKAGE_DESCRIPTION
    "A short, story-driven game: the main menu, then thirteen small scenes from Vevo's day, \
each a little game of its own, played with the mouse, a touch screen or the keys.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VEVO_SOCIAL_PAGE_URL}")
# The libraries it links come from dpkg-shlibdeps; the renderers SDL loads at
# run time (GL and its drivers) are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
