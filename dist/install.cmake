# The installed game and its Debian package (included by the top CMakeLists.txt).
#
#   cmake --install build --prefix /usr/local     the program, its assets and its desktop files
#   (cd build && cpack -G DEB)                     build/package/briskvane_<version>_<arch>.deb
#
# The layout is fixed relative to the prefix: the program, in PREFIX/games as Debian keeps games,
# finds its assets in PREFIX/share/briskvane, so neither folder is configurable here, and a copy
# of the installation moved under another prefix still works. Installing builds nothing: build
# the program first (scripts/package.sh does), so that packaging never waits for every test.

set(BRISKVANE_MAINTAINER "BRISKVANE maintainers <maintainers@users.noreply.c-seed-915c15cc.example>")
set(BRISKVANE_APP_ID org.briskvane.Briskvane)
set(dist ${CMAKE_SOURCE_DIR}/dist)
set(dist_out ${CMAKE_BINARY_DIR}/dist)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(TARGET briskvane)
  install(TARGETS briskvane RUNTIME DESTINATION games)
endif()

# The assets as the game loads them; the sound-form sources stay in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/gfx ${CMAKE_SOURCE_DIR}/assets/shaders
        DESTINATION share/briskvane)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/sfx DESTINATION share/briskvane
        PATTERN src EXCLUDE)

# The files that carry the version number are made from their templates; the manual page and
# the changelog are compressed as Debian keeps them (-n: no time stamp, the same bytes each time).
configure_file(${dist}/briskvane.metainfo.xml.in ${dist_out}/${BRISKVANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/briskvane.6.in ${dist_out}/briskvane.6 @ONLY)
configure_file(${dist}/changelog.in ${dist_out}/changelog @ONLY)
foreach(page briskvane.6 changelog)
  add_custom_command(OUTPUT ${dist_out}/${page}.gz
    COMMAND gzip -9nc ${dist_out}/${page} > ${dist_out}/${page}.gz
    DEPENDS ${dist_out}/${page} VERBATIM)
endforeach()
add_custom_target(dist_pages ALL DEPENDS ${dist_out}/briskvane.6.gz ${dist_out}/changelog.gz)

# The desktop entry starts the program by its installed path, so that a menu whose PATH lacks
# PREFIX/games (root's has none) still finds it; the prefix is the one installed to.
install(CODE "set(BRISKVANE_GAME_PATH \"\${CMAKE_INSTALL_PREFIX}/games/briskvane\")
  configure_file(\"${dist}/briskvane.desktop.in\" \"${dist_out}/briskvane.desktop\" @ONLY)")
install(FILES ${dist_out}/briskvane.desktop DESTINATION share/applications)
install(DIRECTORY ${dist}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${dist_out}/${BRISKVANE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${dist_out}/briskvane.6.gz DESTINATION share/man/man6)
install(FILES ${dist}/copyright ${dist_out}/changelog.gz DESTINATION share/doc/briskvane)

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME briskvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: shoot coloured enemies and steer their sand into bins")
set(CPACK_PACKAGE_DESCRIPTION "Fly a rocket ship across the night sky and shoot waves of coloured
enemies; each one bursts into falling sand of its colour. Steer the sand into
the three colour bins on the floor before the piles bury them: a full bin
launches its container for a bonus and clears that colour from the field.
Plays with the keyboard or a gamepad; the top score is kept in the player's
~/.local/share/briskvane.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRISKVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; OpenGL is opened at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
