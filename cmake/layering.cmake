# The layering of the game's targets, written once: each target's call declares what its folder may include,
# links exactly that, and adds its rule to layering.txt in the build folder, which scripts/check-includes.sh
# holds every source file to.
#
#   cimerpar_layer(TARGET [FOLDER folder] [PUBLIC name...] [PRIVATE name...])
#
# TARGET is cimerpar_NAME (or the program); its sources lie in FOLDER under the current source folder
# (default: NAME), with its public headers under FOLDER/include/NAME, included as "NAME/...". A name after
# PUBLIC or PRIVATE is either another layer (cimerpar_NAME) or one of the outside libraries below; its
# headers may be included in FOLDER, and it is linked publicly (for the target's users too) or privately.

# The outside libraries by the names the rules give them, with the targets that link them (none where a
# platform's compiler brings the headers and the library itself).
set(CIMERPAR_LIBRARY_glm glm::glm)
if(EMSCRIPTEN)  # a browser's WebGL, which Emscripten links in
  set(CIMERPAR_LIBRARY_gl "")
else()
  set(CIMERPAR_LIBRARY_gl PkgConfig::EPOXY)
endif()
set(CIMERPAR_LIBRARY_sdl PkgConfig::SDL2)
set(CIMERPAR_LIBRARY_png PkgConfig::PNG)

function(cimerpar_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER" "PUBLIC;PRIVATE")
  string(REGEX REPLACE "^cimerpar_" "" name ${target})
  if(NOT LAYER_FOLDER)
    set(LAYER_FOLDER ${name})
  endif()
  get_target_property(type ${target} TYPE)
  set(public PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(public INTERFACE)
  endif()
  set(root "")
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER_FOLDER}/include)
    target_include_directories(${target} ${public} ${LAYER_FOLDER}/include)
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER_FOLDER}/include)
  endif()

  set(layers "")
  if(root)
    set(layers ${name})
  endif()
  set(libraries "")
  foreach(scope PUBLIC PRIVATE)
    foreach(used IN LISTS LAYER_${scope})
      if(DEFINED CIMERPAR_LIBRARY_${used})
        list(APPEND libraries ${used})
        set(item ${CIMERPAR_LIBRARY_${used}})
      elseif(TARGET cimerpar_${used})
        list(APPEND layers ${used})
        set(item cimerpar_${used})
      else()
        message(FATAL_ERROR "cimerpar_layer(${target}): ${used} is neither a layer declared before it nor an outside library")
      endif()
      if(item AND scope STREQUAL "PUBLIC")
        target_link_libraries(${target} ${public} ${item})
      elseif(item)
        target_link_libraries(${target} PRIVATE ${item})
      endif()
    endforeach()
  endforeach()

  # One line a folder: the folder, its layers, its outside libraries and its include root, from the top.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER_FOLDER})
  if(root)
    file(RELATIVE_PATH root ${PROJECT_SOURCE_DIR} ${root})
  endif()
  list(JOIN layers " " layers)
  list(JOIN libraries " " libraries)
  get_property(rules GLOBAL PROPERTY CIMERPAR_LAYERING)
  if(NOT rules)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL cimerpar_write_layering)
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY CIMERPAR_LAYERING "${folder} | ${layers} | ${libraries} | ${root}\n")
endfunction()

# Written once the whole project is read, and only when it changed, so that nothing waits on a new time stamp.
function(cimerpar_write_layering)
  get_property(rules GLOBAL PROPERTY CIMERPAR_LAYERING)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layering.txt CONTENT "${rules}" @ONLY)
endfunction()
