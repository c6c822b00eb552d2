# cmake -DROOT=<source tree> -DRULES=<rules.cmake> [-DLAYER=<target>] -P check_layers.cmake
#
# Fails, naming every file and line at fault, when a file of LAYER (of every layer without it)
#  - includes a header of a library that its layer does not link, directly or through its
#    dependencies: a header belongs to the library of the deepest layer folder that holds it, so
#    input/buttons/ and core/base/ are libraries of their own below input/ and core/;
#  - makes a random generator of its own outside QUIB_RANDOM_FOLDER: everything random comes
#    from the engine's seeded source, so --seed repeats a run and no state outlives an engine.
# RULES is what quib_check_layers() writes: QUIB_LAYERS, QUIB_RANDOM_FOLDER and, for each layer,
# QUIB_LAYER_FOLDER_<layer> and QUIB_LAYER_ALLOWED_<layer>. Includes that name no layer folder
# (the standard library, packages) are not this check's business.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT RULES)
  message(FATAL_ERROR "usage: cmake -DROOT=<dir> -DRULES=<file> [-DLAYER=<target>] -P check_layers.cmake")
endif()
include(${RULES})

foreach(layer IN LISTS QUIB_LAYERS)
  set(owner_${QUIB_LAYER_FOLDER_${layer}} ${layer})
  foreach(allowed IN LISTS QUIB_LAYER_ALLOWED_${layer})
    set(may_${layer}_${allowed} TRUE)
  endforeach()
endforeach()

# The layer owning `path` (a file relative to ROOT): the deepest folder of it that is a layer's.
macro(owner_of out path)
  set(${out} "")
  get_filename_component(_dir "${path}" DIRECTORY)
  while(NOT _dir STREQUAL "")
    if(DEFINED owner_${_dir})
      set(${out} ${owner_${_dir}})
      break()
    endif()
    get_filename_component(_dir "${_dir}" DIRECTORY)
  endwhile()
endmacro()

# The standard library's engines, the C generator and its seeding, and a static engine::Random: one
# generator for the whole process, which --seed does not reach and every engine in it shares. A
# component's own engine::Random seeded from its authored data (the particle system's) is neither.
set(random_makers
  "std::(mt19937|mt19937_64|minstd_rand0?|ranlux[0-9_a-z]*|knuth_b|default_random_engine|random_device)"
  "(^|[^A-Za-z0-9_.>])(std::)?s?rand[ \t]*\\("
  "(^|[^A-Za-z0-9_])(static|thread_local)[ \t]+(engine::)?Random[ \t]+[A-Za-z_]")
list(JOIN random_makers "|" random_regex)

set(layers ${QUIB_LAYERS})
if(LAYER)
  if(NOT LAYER IN_LIST QUIB_LAYERS)
    message(FATAL_ERROR "${RULES} names no layer '${LAYER}'")
  endif()
  set(layers ${LAYER})
endif()
set(faults "")
foreach(layer IN LISTS layers)
  set(folder ${QUIB_LAYER_FOLDER_${layer}})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    owner_of(file_layer ${file})
    if(NOT file_layer STREQUAL layer)
      continue()   # a nested layer's file, checked with that layer
    endif()
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${line}")
      owner_of(header_layer ${header})
      if(header_layer AND NOT may_${layer}_${header_layer})
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${file}: ${line} reaches ${header_layer}, which ${layer} does not depend on")
      endif()
    endforeach()
    string(FIND "${file}" "${QUIB_RANDOM_FOLDER}/" at)
    if(NOT at EQUAL 0)
      file(STRINGS ${ROOT}/${file} makers REGEX "${random_regex}")
      foreach(line IN LISTS makers)
        string(STRIP "${line}" line)
        string(APPEND faults "\n  ${file}: makes its own random generator in \"${line}\"; draw from"
                             " engine::Engine::Current().Service<engine::Random>() instead")
      endforeach()
    endif()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "Layer check failed:${faults}")
endif()
