# Installing the game for Windows: one folder with the program, its pictures beside it in assets, a README
# and the licences. CPack's NSIS generator makes the installer from it (scripts/windows-installer.sh), and
# scripts/windows-zip.sh packs the zip from the same tree.

install(TARGETS cimerpar RUNTIME DESTINATION .)
install(DIRECTORY ${CIMERPAR_PICTURE_SOURCES} DESTINATION assets)

# Text files as Windows programs read them: CR LF line ends, and for the README a byte-order mark, by which
# Notepad knows UTF-8.
set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/windows)
function(cimerpar_windows_text from to)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "No ${from} for the Windows build")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${from}")
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${windows_texts}/${to}" "${ARGN}${text}")
endfunction()

string(ASCII 239 187 191 utf8_mark)
cimerpar_windows_text(${CMAKE_CURRENT_SOURCE_DIR}/windows-readme.txt README.txt ${utf8_mark})
install(FILES ${windows_texts}/README.txt DESTINATION .)
# The game's own licence, and those of the libraries linked into the program, each with the notice its
# licence asks to ship along: the libraries built from source kept theirs in the prefix
# (scripts/cross-libraries.sh), the others come from Debian's packages.
cimerpar_windows_text(${PROJECT_SOURCE_DIR}/LICENSE licenses/cimerpar.txt)
foreach(library SDL2 libpng libepoxy)
  cimerpar_windows_text(${CIMERPAR_WINDOWS_PREFIX}/licenses/${library}.txt licenses/${library}.txt)
endforeach()
cimerpar_windows_text(/usr/share/doc/libglm-dev/copyright licenses/GLM.txt)
cimerpar_windows_text(/usr/share/doc/libz-mingw-w64-dev/copyright licenses/zlib.txt)
cimerpar_windows_text(/usr/share/doc/mingw-w64-x86-64-dev/copyright licenses/mingw-w64.txt)
cimerpar_windows_text(/usr/share/doc/gcc-mingw-w64-base/copyright licenses/gcc-runtime.txt)
install(DIRECTORY ${windows_texts}/licenses DESTINATION .)

# The installer: into Program Files, with a Start-menu entry and an uninstaller that Apps & features lists.
# It is a 64-bit program, as the game is: a 32-bit one would need the 32-bit Wine to be tested here.
set(CPACK_GENERATOR NSIS)
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_FILE_NAME cimerpar-${PROJECT_VERSION}-windows-x86_64-setup)
set(CPACK_NSIS_PACKAGE_NAME "Címerpárosító")
set(CPACK_NSIS_DISPLAY_NAME "Címerpárosító")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Címerpárosító")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY cimerpar)
set(CPACK_NSIS_MUI_ICON ${CIMERPAR_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${CIMERPAR_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME cimerpar.exe)
set(CPACK_NSIS_URL_INFO_ABOUT https://cimerpar.github.io/)
set(CPACK_NSIS_CONTACT cimerpar@example.org)
# The installed files take the time they are installed at: the installer carries no file times, so the same
# commit packs the same bytes.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "SetDateSave off")
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\$STARTMENU_FOLDER\\Címerpárosító.lnk' '$INSTDIR\\cimerpar.exe' '' '$INSTDIR\\cimerpar.exe' 0")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\$MUI_TEMP\\Címerpárosító.lnk'")

# CMake's own installer script, changed: the 64-bit Unicode stub (Unicode for the accented names); SetRegView 64
# at the start of the installer and the uninstaller, of which CPack's script says nothing, so that the uninstall
# entry is in the view Windows lists 64-bit programs from whichever stub runs; and the vendor's key removed too
# once the uninstaller has emptied it.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
function(cimerpar_nsis_change from to)
  string(FIND "${nsis_template}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS.template.in has no \"${from}\" to change")
  endif()
  string(REPLACE "${from}" "${to}" changed "${nsis_template}")
  set(nsis_template "${changed}" PARENT_SCOPE)
endfunction()
cimerpar_nsis_change("  !define INST_DIR" "  Target amd64-unicode\n  !define INST_DIR")
cimerpar_nsis_change("Function .onInit\n" "Function .onInit\n  SetRegView 64\n")
cimerpar_nsis_change("Function un.onInit\n" "Function un.onInit\n  SetRegView 64\n")
set(vendor_key "  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n")
cimerpar_nsis_change("${vendor_key}" "${vendor_key}  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_template}")
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)
