# The picture folders as the page gets them, in build/web/site-pictures: each PNG packed again by zopflipng,
# which keeps every pixel and makes it about a quarter smaller (palettes where a picture has few colours,
# better filters and deflate); every other file as it is. The desktop keeps its files as they are; a test
# (tests/pictures/site_pictures_test.cpp) decodes both and finds them the same.
find_program(CIMERPAR_ZOPFLIPNG zopflipng REQUIRED)
set(CIMERPAR_SITE_PICTURES ${PROJECT_BINARY_DIR}/site-pictures CACHE INTERNAL "The picture folders as the site ships them")
set(site_pictures)
foreach(folder IN LISTS CIMERPAR_PICTURE_FOLDERS)
  file(GLOB names RELATIVE ${PROJECT_SOURCE_DIR}/assets/${folder} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/assets/${folder}/*)
  foreach(name IN LISTS names)
    set(from ${PROJECT_SOURCE_DIR}/assets/${folder}/${name})
    set(to ${CIMERPAR_SITE_PICTURES}/${folder}/${name})
    if(name MATCHES "\\.png$")
      # -y: write over an older copy; zopflipng keeps the original bytes where it finds nothing smaller.
      set(command ${CIMERPAR_ZOPFLIPNG} -y ${from} ${to})
    else()
      set(command ${CMAKE_COMMAND} -E copy ${from} ${to})
    endif()
    add_custom_command(OUTPUT ${to}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CIMERPAR_SITE_PICTURES}/${folder}
      COMMAND ${command}
      DEPENDS ${from} VERBATIM)
    list(APPEND site_pictures ${to})
  endforeach()
endforeach()
add_custom_target(cimerpar_site_pictures DEPENDS ${site_pictures})
