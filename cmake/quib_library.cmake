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
endfunction()

# quib_engine_library(<target> [DEPS ...]): an engine library; it may not include game headers.
function(quib_engine_library target)
  quib_library(${target} ${ARGN})
  add_dependencies(${target} check_engine_includes)
endfunction()

# The engine never includes game headers; the build fails if it does.
add_custom_target(check_engine_includes
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_engine_includes.cmake
  COMMENT "Checking that engine/ includes no game header")
