# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
# Installs the game, its tool, its media set, its manual pages, its copyright notice and its
# desktop integration; `cpack` packages them as a .deb (packaging/build-deb.sh).
# The game reads every file relative to its working directory, so the desktop entry starts
# the launcher, which runs the game in the player's data folder (see vexhollow-launch.in).

set(VEXHOLLOW_APP_ID io.github.vexhollow.Vexhollow)
# Debian keeps games apart from other programs, with their manual pages in section 6.
set(VEXHOLLOW_GAMESDIR games)
set(VEXHOLLOW_FULL_GAMESDIR ${CMAKE_INSTALL_PREFIX}/${VEXHOLLOW_GAMESDIR})
set(VEXHOLLOW_MANDIR ${CMAKE_INSTALL_MANDIR}/man6)
set(vexhollow_docs ${PROJECT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${vexhollow_docs})

# The launcher finds the media beside itself, so the same script serves /usr and /usr/local.
file(RELATIVE_PATH VEXHOLLOW_MEDIA_FROM_BIN ${VEXHOLLOW_FULL_GAMESDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vexhollow/media)

# The package's maintainer is whoever builds it, named as Debian's own tools name them:
# DEBFULLNAME and DEBEMAIL, or DEBEMAIL alone as "Name <address>". The project has no address
# of its own, so without them the package names the project and leaves the address empty,
# which lintian reports (packaging/accepted-findings says why that is accepted).
if("$ENV{DEBEMAIL}" MATCHES "^[^<>]+ <[^<>]+>$")
  set(VEXHOLLOW_MAINTAINER "$ENV{DEBEMAIL}")
elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(VEXHOLLOW_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(VEXHOLLOW_MAINTAINER "The Vexhollow developers <>")
endif()
message(STATUS "Package maintainer: ${VEXHOLLOW_MAINTAINER}")

# Everything the package ships, and nothing else: the package preset builds this target.
add_custom_target(shipped)
foreach(game vexhollow vexhollow-par)
  if(TARGET ${game})
    install(TARGETS ${game} RUNTIME DESTINATION ${VEXHOLLOW_GAMESDIR})
    add_dependencies(shipped ${game})
  endif()
endforeach()

# The files the game reads from its folder, and only those: the launcher copies every one of them
# into the player's folder. The banner is built into the window and the icons go into the theme.
# Each picture has its copy at twice the size, which the game reads on screens scaled above 1.
set(vexhollow_media face1.jpg face2.jpg face3.jpg face4.jpg face5.jpg face6.jpg PAY.bmp PAY2.bmp
    face1@2x.jpg face2@2x.jpg face3@2x.jpg face4@2x.jpg face5@2x.jpg face6@2x.jpg PAY@2x.bmp PAY2@2x.bmp
    snap.wav Ahh.wav 3KINDS.wav 4KINDS.wav 5KINDS.wav)
list(TRANSFORM vexhollow_media PREPEND ${PROJECT_SOURCE_DIR}/media/)
install(FILES ${vexhollow_media} DESTINATION ${CMAKE_INSTALL_DATADIR}/vexhollow/media)

configure_file(${PROJECT_SOURCE_DIR}/packaging/vexhollow-launch.in ${PROJECT_BINARY_DIR}/vexhollow-launch @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/vexhollow-launch DESTINATION ${VEXHOLLOW_GAMESDIR})
# The desktop names the launcher by its full path: /usr/games is not on every session's PATH.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${VEXHOLLOW_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/${VEXHOLLOW_APP_ID}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${VEXHOLLOW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The release named in the AppStream data is the project's one version.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${VEXHOLLOW_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${VEXHOLLOW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${VEXHOLLOW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 64 256)
  install(FILES ${PROJECT_SOURCE_DIR}/media/vexhollow-icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vexhollow.png)
endforeach()

# Manual pages and the changelog are compressed as Debian keeps them: at the highest
# compression, with no file name or time stamp inside.
find_program(VEXHOLLOW_GZIP gzip REQUIRED)
find_program(VEXHOLLOW_HELP2MAN help2man REQUIRED)
set(vexhollow_compressed)
function(vexhollow_compress source name)
  add_custom_command(OUTPUT ${vexhollow_docs}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${vexhollow_docs}/${name}
    COMMAND ${VEXHOLLOW_GZIP} -9nf ${vexhollow_docs}/${name}
    DEPENDS ${source} VERBATIM)
  set(vexhollow_compressed ${vexhollow_compressed} ${vexhollow_docs}/${name}.gz PARENT_SCOPE)
endfunction()

vexhollow_compress(${PROJECT_SOURCE_DIR}/packaging/vexhollow.6 vexhollow.6)
vexhollow_compress(${PROJECT_SOURCE_DIR}/packaging/vexhollow-launch.6 vexhollow-launch.6)
# The trailer of the changelog names the package's maintainer.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
vexhollow_compress(${PROJECT_BINARY_DIR}/changelog changelog)
install(FILES ${vexhollow_docs}/vexhollow.6.gz ${vexhollow_docs}/vexhollow-launch.6.gz DESTINATION ${VEXHOLLOW_MANDIR})
install(FILES ${vexhollow_docs}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The tool's page is made from its own --help, so it never lists an option the tool lacks.
if(TARGET vexhollow-par)
  add_custom_command(OUTPUT ${vexhollow_docs}/vexhollow-par.6
    COMMAND ${VEXHOLLOW_HELP2MAN} --no-info --section=6 --source=Vexhollow
            --version-string=${PROJECT_VERSION}
            "--name=exact PAR sheet and simulations of the Vexhollow slot machine"
            --include=${PROJECT_SOURCE_DIR}/packaging/vexhollow-par.h2m
            --output=${vexhollow_docs}/vexhollow-par.6 $<TARGET_FILE:vexhollow-par>
    DEPENDS vexhollow-par ${PROJECT_SOURCE_DIR}/packaging/vexhollow-par.h2m VERBATIM)
  vexhollow_compress(${vexhollow_docs}/vexhollow-par.6 vexhollow-par.6)
  install(FILES ${vexhollow_docs}/vexhollow-par.6.gz DESTINATION ${VEXHOLLOW_MANDIR})
endif()
add_custom_target(vexhollow_docs ALL DEPENDS ${vexhollow_compressed})
add_dependencies(shipped vexhollow_docs)

set(CPACK_PACKAGE_NAME vexhollow)
set(CPACK_PACKAGE_VENDOR "Vexhollow")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VEXHOLLOW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five-reel slot machine with painted faces")
set(CPACK_PACKAGE_DESCRIPTION "\
Put money in, press PRESS TO PLAY and watch five reels of painted faces spin
one after another. Runs of equal faces from the leftmost reel win by the pay
table, a wild face stands in for any other, and the best balance is kept as
the high score. The pictures and sounds live in the player's data folder,
where any of them can be replaced.

vexhollow-par prints the game's exact PAR sheet and checks it by simulation.")
# What is installed is what is packaged; the package preset installs into /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, once the window is up, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0")
# Found by no linker: the window's platform plugins, X11's and Wayland's, and the fonts that
# stand in for the window's own. Without qt6-wayland a Wayland session runs the game through
# XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-wayland, fonts-liberation")
set(CPACK_GENERATOR DEB)
include(CPack)
