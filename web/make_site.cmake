# Lays out the web site, build/web/site: the page, the program and its data, the icons and the manifest,
# each large file also precompressed (.br and .gz), and the service worker with the build's files under a
# cache name of their own. Run by the web build:
#   cmake -DSOURCE= -DPROGRAM= -DSITE= -DVERSION= -DFILES= -P make_site.cmake
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)

foreach(file IN LISTS FILES)
  configure_file(${SOURCE}/web/${file} ${SITE}/${file} COPYONLY)
endforeach()
configure_file(${SOURCE}/web/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
foreach(part js wasm data)
  configure_file(${PROGRAM}/cimerpar.${part} ${SITE}/cimerpar.${part} COPYONLY)
endforeach()
foreach(size 48 64 128)
  configure_file(${SOURCE}/assets/icons/cimerpar-${size}.png ${SITE}/icons/cimerpar-${size}.png COPYONLY)
endforeach()
configure_file(${SOURCE}/assets/cimerpar.png ${SITE}/icons/cimerpar-256.png COPYONLY)

# Everything the game needs offline, the page's own address first. The cache's name comes from their
# contents, so a new build makes a new cache and the old one goes whole.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(hashes "")
set(listed "\"./\"")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  string(APPEND listed ",\n  \"${file}\"")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SITE}/service-worker.js worker)
string(REPLACE "@CACHE_NAME@" "cimerpar-${VERSION}-${build}" worker "${worker}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/service-worker.js "${worker}")

# Precompressed copies for hosts that serve them (and scripts/web.sh --serve): the program, its data and the
# scripts, in brotli for browsers that take it (every current one, over HTTPS) and gzip for the rest. Brotli's
# largest window (16 MiB) finds what the card pictures share: their data goes in about a quarter of gzip's
# bytes. gzip -n and brotli are deterministic, so the same files give the same bytes.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
foreach(file IN LISTS files)
  file(SIZE ${SITE}/${file} size)
  if(size GREATER 4096 AND NOT file MATCHES "\\.png$")
    execute_process(COMMAND ${GZIP} -9 -n -c ${SITE}/${file} OUTPUT_FILE ${SITE}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${BROTLI} -q 11 -w 24 -f -o ${SITE}/${file}.br ${SITE}/${file} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(TOUCH ${SITE}.made)
