# cmake -DPYTHON=<python3> -DGENERATORS=<devtools/assets> -DCOMMITTED=<data> -DWORK=<scratch dir>
#       [-DEXPECT=<text>] -P run_art_check.cmake
# Runs every art and sound generator into WORK and compares each file it writes with the same file
# under COMMITTED: generated files are only ever changed by changing their generator. Without EXPECT
# every file must match; with it, the check must fail and say EXPECT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB generators ${GENERATORS}/make_*.py)
if(NOT generators)
  message(FATAL_ERROR "no generators in ${GENERATORS}")
endif()
set(problems "")
foreach(generator IN LISTS generators)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1 ${PYTHON} ${generator} --data ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    get_filename_component(name ${generator} NAME)
    string(APPEND problems "${name} failed (${result}):\n${out}\n")
  endif()
endforeach()
file(GLOB_RECURSE written RELATIVE ${WORK} ${WORK}/*)
if(NOT written AND NOT problems)
  string(APPEND problems "the generators wrote nothing\n")
endif()
list(SORT written)
foreach(path IN LISTS written)
  if(NOT EXISTS ${COMMITTED}/${path})
    string(APPEND problems "not committed: ${path}\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${path} ${COMMITTED}/${path}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND problems "differs from its generator: ${path}\n")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})

if(NOT EXPECT)
  if(problems)
    message(FATAL_ERROR "generated files do not match what is committed (run the generators in "
                        "${GENERATORS} and commit what they write):\n${problems}")
  endif()
  return()
endif()
if(NOT problems)
  message(FATAL_ERROR "the check passed; expected it to fail saying: ${EXPECT}")
endif()
string(FIND "${problems}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed without saying: ${EXPECT}\n${problems}")
endif()
