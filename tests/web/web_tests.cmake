# The game in a real browser: each row of tests/web/web_test.py one CTest test of the web build, the site
# served on 127.0.0.1 by the test and played in Debian's headless Chromium. The main menu is compared with the
# desktop game's (the test build's, under an Xvfb of the test's own).
# Debian's python, which has selenium, whatever python comes first on the path.
find_program(CIMERPAR_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/preset_folder.cmake)
cimerpar_preset_folder(test desktop_build)
set(CIMERPAR_DESKTOP_GAME "${desktop_build}/cimerpar" CACHE FILEPATH
  "The desktop game whose main menu the web tests compare the browser's with")
set(web_test ${CMAKE_CURRENT_SOURCE_DIR}/web/web_test.py)
execute_process(COMMAND ${CIMERPAR_DEBIAN_PYTHON} ${web_test} --list OUTPUT_VARIABLE rows
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_test})
string(REPLACE "\n" ";" rows "${rows}")
foreach(row IN LISTS rows)
  if(row)
    add_test(NAME Web.${row} COMMAND ${CIMERPAR_DEBIAN_PYTHON} ${web_test} --site ${PROJECT_BINARY_DIR}/site
      --desktop-game ${CIMERPAR_DESKTOP_GAME} --shots ${PROJECT_BINARY_DIR}/web-test-shots ${row})
    set_tests_properties(Web.${row} PROPERTIES TIMEOUT 600 LABELS browser)
  endif()
endforeach()
