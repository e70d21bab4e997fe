# Installing the game for Linux, and its Debian package made with CPack (the package preset: scripts/package.sh).

# The Debian layout for games, under any prefix: the program in games/, its pictures in share/games/cimerpar.
# The program finds them from its own folder (src/shell/picture_root.cpp), so the tree works wherever it lands.
set(CIMERPAR_PICTURE_DIR ${CMAKE_INSTALL_DATADIR}/games/cimerpar)
set(CIMERPAR_RELEASE_DATE 2026-12-15)  # of PROJECT_VERSION; packaging/changelog's top entry names both

install(TARGETS cimerpar RUNTIME DESTINATION games)
install(DIRECTORY ${CIMERPAR_PICTURE_SOURCES} DESTINATION ${CIMERPAR_PICTURE_DIR})

install(FILES io.github.cimerpar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(side 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/cimerpar-${side}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps RENAME cimerpar.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/cimerpar.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
configure_file(io.github.cimerpar.metainfo.xml.in io.github.cimerpar.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/io.github.cimerpar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The changelog and the manual page go in compressed without a name or time stamp, as Debian wants them.
find_program(GZIP gzip REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS changelog cimerpar.6)
foreach(file changelog cimerpar.6)
  execute_process(COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file}
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/cimerpar.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://cimerpar.github.io/)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Címerpárosító: twenty cards lie face down on a table in four rows of five,
and every coat of arms is on exactly two of them. Turn two cards with the
mouse: a matching pair sinks away, two different cards turn back after a
second. The game counts the tries and the seconds. Its words are Hungarian.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build (the arm64 one) names its own architecture: CPack would name the build machine's. dpkg-shlibdeps
# then reads the program with that architecture's tools and finds its libraries' packages among that
# architecture's (cpack-time.cmake tells it).
if(CIMERPAR_DEBIAN_ARCHITECTURE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CIMERPAR_DEBIAN_ARCHITECTURE})
endif()
# SDL2 and libepoxy open libGL, libEGL (no GLX, Wayland) and libGLESv2 (the ES paths) at run time, so
# nothing the linker sees asks for them or for Mesa's drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgles2, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
