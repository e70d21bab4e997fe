# Read by cpack before it packs: SOURCE_DATE_EPOCH, when not given, from scripts/source-date-epoch.sh.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND "${CPACK_CIMERPAR_SOURCE_DIR}/scripts/source-date-epoch.sh"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
# A package of another architecture than the build machine's: dpkg-shlibdeps, which CPack runs, works out its
# Depends with that architecture's objdump and library folders.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(ENV{DEB_HOST_ARCH} "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
endif()
