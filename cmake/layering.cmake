# The layering, written once: each target's call declares what its folder (or single file) may include,
# links exactly that, and adds its rule to layering.txt in the build folder, which scripts/check-includes.sh
# holds every source file to. The game's targets, the test support, the test programs, the benchmarks, the
# swap probe and the tools all declare theirs here.
#
#   cimerpar_layer(TARGET [FOLDER folder | FILE file] [PUBLIC name...] [PRIVATE name...])
#
# TARGET is cimerpar_NAME (or a program); its sources lie in FOLDER under the current source folder
# (default: NAME), with its public headers under FOLDER/include/NAME, included as "NAME/...". With FILE the
# rule holds for that one file alone: a program of one source file among others', or a file that may use more
# than its folder. A name after PUBLIC or PRIVATE is another layer (cimerpar_NAME), a part of TARGET (below)
# or one of the outside libraries below; its headers may be included there, and it is linked publicly (for
# the target's users too) or privately.
#
#   cimerpar_layer_part(TARGET FOLDER folder [PRIVATE name...])
#
# A program whose sources span folders: the sources in FOLDER are a part of TARGET named after FOLDER's last
# folder, whose headers sit beside them and are included as "<part>/..." from the folder above. Each part
# declares its own rule, before TARGET's own call, which may then name it; what a part uses is linked to
# TARGET.

# The outside libraries by the names the rules give them, with the targets that link them (none where a
# platform's compiler brings the headers and the library itself). Each is linked only where a rule names it,
# so one that a build does not look for is never asked of that build.
set(CIMERPAR_LIBRARY_glm glm::glm)
if(EMSCRIPTEN)  # a browser's WebGL, which Emscripten links in
  set(CIMERPAR_LIBRARY_gl "")
else()
  set(CIMERPAR_LIBRARY_gl PkgConfig::EPOXY)
endif()
set(CIMERPAR_LIBRARY_sdl PkgConfig::SDL2)
set(CIMERPAR_LIBRARY_png PkgConfig::PNG)
# The tests', benchmarks', fuzzer's and tools' own.
set(CIMERPAR_LIBRARY_gtest GTest::gtest GTest::gmock)
set(CIMERPAR_LIBRARY_benchmark benchmark::benchmark)
set(CIMERPAR_LIBRARY_x11 PkgConfig::X11_TEST)
set(CIMERPAR_LIBRARY_freetype PkgConfig::FREETYPE)
set(CIMERPAR_LIBRARY_zlib PkgConfig::ZLIB)

function(cimerpar_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "FOLDER;FILE" "PUBLIC;PRIVATE")
  string(REGEX REPLACE "^cimerpar_" "" name ${target})
  get_target_property(type ${target} TYPE)
  set(public PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(public INTERFACE)
  endif()
  cimerpar_link_uses(${target} ${public} PUBLIC ${LAYER_PUBLIC} PRIVATE ${LAYER_PRIVATE})
  if(LAYER_FILE)
    cimerpar_layering_rule(${LAYER_FILE} "${layers}" "${libraries}" "")
    return()
  endif()
  if(NOT LAYER_FOLDER)
    set(LAYER_FOLDER ${name})
  endif()
  set(root "")
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${LAYER_FOLDER}/include)
    target_include_directories(${target} ${public} ${LAYER_FOLDER}/include)
    set(root ${LAYER_FOLDER}/include)
    list(PREPEND layers ${name})
  endif()
  cimerpar_layering_rule(${LAYER_FOLDER} "${layers}" "${libraries}" "${root}")
endfunction()

function(cimerpar_layer_part target)
  cmake_parse_arguments(PARSE_ARGV 1 PART "" "FOLDER" "PRIVATE")
  cmake_path(GET PART_FOLDER FILENAME part)
  cmake_path(GET PART_FOLDER PARENT_PATH root)
  target_include_directories(${target} PRIVATE ${root})
  set_property(GLOBAL APPEND PROPERTY CIMERPAR_PARTS_${target} ${part})
  cimerpar_link_uses(${target} PRIVATE PRIVATE ${PART_PRIVATE})
  cimerpar_layering_rule(${PART_FOLDER} "${part};${layers}" "${libraries}" "${root}")
endfunction()

# Links `target` to what each name after PUBLIC and PRIVATE stands for (`public`: the keyword for PUBLIC,
# INTERFACE for a target of headers only), and sets `layers` and `libraries` in the caller to the names that
# are layers or parts and to those that are outside libraries.
function(cimerpar_link_uses target public)
  cmake_parse_arguments(PARSE_ARGV 2 USES "" "" "PUBLIC;PRIVATE")
  get_property(parts GLOBAL PROPERTY CIMERPAR_PARTS_${target})
  set(layers "")
  set(libraries "")
  foreach(scope PUBLIC PRIVATE)
    foreach(used IN LISTS USES_${scope})
      set(item "")
      if(DEFINED CIMERPAR_LIBRARY_${used})
        list(APPEND libraries ${used})
        set(item ${CIMERPAR_LIBRARY_${used}})
      elseif(TARGET cimerpar_${used})
        list(APPEND layers ${used})
        set(item cimerpar_${used})
      elseif(used IN_LIST parts)
        list(APPEND layers ${used})  # compiled into the target itself
      else()
        message(FATAL_ERROR "${target}: ${used} is neither a layer declared before it, a part of it, nor an outside library")
      endif()
      if(item AND scope STREQUAL "PUBLIC")
        target_link_libraries(${target} ${public} ${item})
      elseif(item)
        target_link_libraries(${target} PRIVATE ${item})
      endif()
    endforeach()
  endforeach()
  set(layers ${layers} PARENT_SCOPE)
  set(libraries ${libraries} PARENT_SCOPE)
endfunction()

# One line a folder or file: its path, its layers, its outside libraries and its include root, from the top.
function(cimerpar_layering_rule path layers libraries root)
  foreach(place path root)
    if(${place})
      cmake_path(ABSOLUTE_PATH ${place} BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
      file(RELATIVE_PATH ${place} ${PROJECT_SOURCE_DIR} ${${place}})
    endif()
  endforeach()
  list(JOIN layers " " layers)
  list(JOIN libraries " " libraries)
  get_property(rules GLOBAL PROPERTY CIMERPAR_LAYERING)
  if(NOT rules)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL cimerpar_write_layering)
  endif()
  set_property(GLOBAL APPEND_STRING PROPERTY CIMERPAR_LAYERING "${path} | ${layers} | ${libraries} | ${root}\n")
endfunction()

# Written once the whole project is read, and only when it changed, so that nothing waits on a new time stamp.
function(cimerpar_write_layering)
  get_property(rules GLOBAL PROPERTY CIMERPAR_LAYERING)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layering.txt CONTENT "${rules}" @ONLY)
endfunction()
