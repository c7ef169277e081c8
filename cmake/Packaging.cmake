# What an install adds around the game and its pack, for the desktop to list it, and the Debian package made from
# that install by `cpack -G DEB`.
include(GNUInstallDirs)

# The AppStream component id, which names the metainfo file.
set(GRIDGAMI_APP_ID org.gridgami.gridgami)
set(GRIDGAMI_HOMEPAGE "https://gridgami.example.org" CACHE STRING
  "The project's web site; the store listing's screenshots are under its /screenshots/")
set(GRIDGAMI_PACKAGE_CONTACT "The gridgami developers <maintainers@gridgami.example.org>" CACHE STRING
  "The Debian package's maintainer")
# The size the screenshots in docs/screenshots were taken at (scripts/screenshots).
set(GRIDGAMI_SCREENSHOT_WIDTH 1280)
set(GRIDGAMI_SCREENSHOT_HEIGHT 800)

set(metainfo "${CMAKE_BINARY_DIR}/packaging/${GRIDGAMI_APP_ID}.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/packaging/gridgami.metainfo.xml.in" "${metainfo}" @ONLY)

install(FILES "${PROJECT_SOURCE_DIR}/packaging/gridgami.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${metainfo}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${GRIDGAMI_ICON_DIR}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
# The play preset builds the game target alone, and an install from it needs the icons too.
add_dependencies(gridgami app_icons)

set(CPACK_PACKAGE_NAME gridgami)
set(CPACK_PACKAGE_VENDOR "The gridgami developers")
set(CPACK_PACKAGE_CONTACT "${GRIDGAMI_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${GRIDGAMI_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing game for children of about 3 to 7")
set(CPACK_PACKAGE_DESCRIPTION "Pick a theme, copy a task picture or draw freely by tapping the cells of a grid \
with a shape and a colour, and keep the drawings in a gallery. Needs no reading to play and opens no network \
connection unless a parent turns one on.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are read off the shared libraries the installed executable links, by dpkg-shlibdeps. libcurl is
# loaded by name when the news is turned on, so it is named here, at the version the build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
include(CPack)
