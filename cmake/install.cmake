# Installs the game, its media set and its desktop integration; `cpack -G DEB` packages them.
# The game reads every file relative to its working directory, so the desktop entry starts
# the launcher, which runs the game in the player's data folder (see vexhollow-launch.in).

# The launcher finds the media beside itself, so the same script serves /usr and /usr/local.
file(RELATIVE_PATH VEXHOLLOW_MEDIA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vexhollow/media)

if(TARGET vexhollow)
  install(TARGETS vexhollow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The files the game reads at run time; the icons are installed into the theme instead.
file(GLOB vexhollow_media CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/media/*.jpg ${PROJECT_SOURCE_DIR}/media/*.bmp ${PROJECT_SOURCE_DIR}/media/*.wav)
install(FILES ${vexhollow_media} DESTINATION ${CMAKE_INSTALL_DATADIR}/vexhollow/media)

configure_file(${PROJECT_SOURCE_DIR}/packaging/vexhollow-launch.in ${PROJECT_BINARY_DIR}/vexhollow-launch @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/vexhollow-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vexhollow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.vexhollow.Vexhollow.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 256)
  install(FILES ${PROJECT_SOURCE_DIR}/media/vexhollow-icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vexhollow.png)
endforeach()

set(CPACK_PACKAGE_NAME vexhollow)
set(CPACK_PACKAGE_VENDOR "Vexhollow")
set(CPACK_PACKAGE_CONTACT "Vexhollow maintainers <maintainers@vexhollow.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five-reel slot machine with painted faces")
set(CPACK_PACKAGE_DESCRIPTION "Put money in, press PRESS TO PLAY and watch five reels of painted \
faces spin one after another. Runs of equal faces from the leftmost reel win by the pay table, \
and the best balance is kept as the high score.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, once the window is up, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
# Found by no linker: the window's platform plugins and the fonts that stand in for the
# window's own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_GENERATOR DEB)
include(CPack)
