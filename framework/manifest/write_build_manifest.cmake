# Writes the build manifest at every build:
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT=<file> -DVERSION=<x.y.z> -P write_build_manifest.cmake
# CI may set QUIB_BUILD_NUMBER and QUIB_BUILD_BRANCH; otherwise git gives the commit count and
# branch. Outside a git checkout (a source archive) the commit and branch are empty, the number is 0,
# and the build goes on.

set(commit "")
set(branch "")
set(number 0)

find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE topResult ERROR_QUIET)
  # Only the checkout that is SOURCE_DIR itself counts, not one that happens to contain it.
  if(topResult EQUAL 0)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
    if(NOT top STREQUAL source)
      set(topResult 1)
    endif()
  endif()
  if(topResult EQUAL 0)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse HEAD
      OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --abbrev-ref HEAD
      OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-list --count HEAD
      OUTPUT_VARIABLE number OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT commit MATCHES "^[0-9a-f]+$")
      set(commit "")
    endif()
    if(NOT number MATCHES "^[0-9]+$")
      set(number 0)
    endif()
  endif()
endif()

if(DEFINED ENV{QUIB_BUILD_BRANCH} AND NOT "$ENV{QUIB_BUILD_BRANCH}" STREQUAL "")
  set(branch "$ENV{QUIB_BUILD_BRANCH}")
endif()
if(DEFINED ENV{QUIB_BUILD_NUMBER} AND "$ENV{QUIB_BUILD_NUMBER}" MATCHES "^[0-9]+$")
  set(number "$ENV{QUIB_BUILD_NUMBER}")
endif()

string(TIMESTAMP started "%Y-%m-%dT%H:%M:%SZ" UTC)

# Branch names may hold characters JSON must escape.
string(REPLACE "\\" "\\\\" branch "${branch}")
string(REPLACE "\"" "\\\"" branch "${branch}")

file(WRITE "${OUTPUT}.tmp"
"{\"scmCommitId\": \"${commit}\", \"scmBranch\": \"${branch}\", \"buildNumber\": ${number}, \
\"buildStartTime\": \"${started}\", \"projectId\": \"quib\", \"engineVersion\": \"${VERSION}\"}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
