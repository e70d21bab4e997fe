# The game as a web program: cimerpar.js and cimerpar.wasm, the pictures packed into cimerpar.data, and the
# folder site/ that a static host serves as it is (web/make_site.cmake).
target_link_options(cimerpar PRIVATE
  # WebGL 2 for the es3 path, WebGL 1 for es2.
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # The renderer uses no WebGL extension: enabling each one the browser offers, as Emscripten does by
  # default, took 30 ms of the start-up on SwiftShader.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  # The decoded pictures alone are about 33 MiB.
  -sINITIAL_MEMORY=67108864 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web)
# The picture folders, as the page gets them (web/site_pictures.cmake), at /assets, which the picture-root
# search finds beside the program (SDL's base path is / in a browser).
include(${PROJECT_SOURCE_DIR}/web/site_pictures.cmake)
foreach(folder IN LISTS CIMERPAR_PICTURE_FOLDERS)
  target_link_options(cimerpar PRIVATE "SHELL:--preload-file ${CIMERPAR_SITE_PICTURES}/${folder}@/assets/${folder}")
endforeach()
add_dependencies(cimerpar cimerpar_site_pictures)
set_property(TARGET cimerpar APPEND PROPERTY LINK_DEPENDS ${site_pictures})
# The page is our own, so emcc makes no .html: Debian's minify_html crashes on any .html output at -O1 and
# above (-sMINIFY_HTML=0 would be the way round it).

set(CIMERPAR_SITE_FILES index.html page.css page.js service-worker.js fullscreen.svg leave.svg)
set(site_inputs)
foreach(file IN LISTS CIMERPAR_SITE_FILES)
  list(APPEND site_inputs ${PROJECT_SOURCE_DIR}/web/${file})
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site.made
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPROGRAM=$<TARGET_FILE_DIR:cimerpar>
    -DSITE=${PROJECT_BINARY_DIR}/site -DVERSION=${PROJECT_VERSION} "-DFILES=${CIMERPAR_SITE_FILES}"
    -P ${PROJECT_SOURCE_DIR}/web/make_site.cmake
  DEPENDS cimerpar ${site_inputs} ${PROJECT_SOURCE_DIR}/web/make_site.cmake
    ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
  VERBATIM)
add_custom_target(cimerpar_site ALL DEPENDS ${PROJECT_BINARY_DIR}/site.made)
