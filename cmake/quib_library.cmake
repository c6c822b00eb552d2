# quib_library(<target> [EXCLUDE <subdir>...] [DEPS <targets>...])
# A static library of every .cpp below the calling folder. Sources are globbed so
# that adding a file never means editing a list; EXCLUDE leaves out a nested
# library (core/ and core/base/).
function(quib_library target)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  quib_layer(${target})
endfunction()

# quib_engine_library(<target> [DEPS ...]): an engine library. The layer check keeps it off the
# game's headers as it keeps every library to its DEPS: no engine library links a game one.
function(quib_engine_library target)
  quib_library(${target} ${ARGN})
endfunction()

# quib_layer(<target>): the headers below the calling folder belong to <target>, and the files
# there may include only headers of <target> and of what it links, directly or through its
# dependencies. quib_library calls it; an executable with a folder of its own calls it itself.
# A folder nested in another library's (input/buttons/ in input/, core/base/ in core/) is
# the nested library's alone.
function(quib_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY QUIB_LAYERS ${target})
  set_property(GLOBAL PROPERTY QUIB_LAYER_FOLDER_${target} ${folder})
endfunction()

# The libraries that `target` may include from: itself and every layer it links, followed through
# the links of those and of plain interface groups (engine_all). Imported packages are not layers.
function(quib_layer_closure out target)
  get_property(layers GLOBAL PROPERTY QUIB_LAYERS)
  set(seen "")
  set(allowed "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    if(t IN_LIST layers)
      list(APPEND allowed ${t})
    endif()
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${t} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      # Generator expressions name build settings here, never a layer.
      if(link AND NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# quib_check_layers(): call once, after every layer is defined. Writes what each layer may include
# to layers/rules.cmake in the build folder and makes every layer's build check its own files
# against it first (cmake/check_layers.cmake). A layer is checked again only when a file of its
# folder, the rules or the checker changed, so an unchanged build pays nothing.
function(quib_check_layers)
  get_property(layers GLOBAL PROPERTY QUIB_LAYERS)
  set(rules_dir ${CMAKE_BINARY_DIR}/layers)
  set(rules ${rules_dir}/rules.cmake)
  set(checker ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  set(content "# Written by quib_check_layers() from the libraries' DEPS; do not edit.\n")
  string(APPEND content "set(QUIB_LAYERS \"${layers}\")\n")
  string(APPEND content "set(QUIB_RANDOM_FOLDER \"engine/core/util\")\n")
  set(folders "")
  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY QUIB_LAYER_FOLDER_${layer})
    list(APPEND folders ${folder})
    quib_layer_closure(allowed ${layer})
    list(SORT allowed)
    string(APPEND content "set(QUIB_LAYER_FOLDER_${layer} \"${folder}\")\n")
    string(APPEND content "set(QUIB_LAYER_ALLOWED_${layer} \"${allowed}\")\n")
  endforeach()
  # Written only when it changed, so a re-configure alone re-checks nothing.
  file(CONFIGURE OUTPUT ${rules} CONTENT "${content}" @ONLY)

  foreach(layer IN LISTS layers)
    get_property(folder GLOBAL PROPERTY QUIB_LAYER_FOLDER_${layer})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(other IN LISTS folders)
      string(FIND "${other}/" "${folder}/" at)
      if(at EQUAL 0 AND NOT other STREQUAL folder)
        list(FILTER files EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${other}/")
      endif()
    endforeach()
    set(stamp ${rules_dir}/${layer}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DRULES=${rules} -DLAYER=${layer}
              -P ${checker}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${files} ${rules} ${checker}
      COMMENT "Checking the includes of ${layer}"
      VERBATIM)
    add_custom_target(check_layers_${layer} DEPENDS ${stamp})
    add_dependencies(${layer} check_layers_${layer})
  endforeach()
endfunction()
