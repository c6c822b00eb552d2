# Runs quib once and checks how it ended, for the whole-game tests of this folder.
#   cmake -DQUIB=<binary> -DARGS=<;-list> -DEXPECT_CODE=<n> [-DEXPECT_OUTPUT=<regex>] [-DREJECT_OUTPUT=<regex>]
#         [-DNO_DISPLAY=ON | -DDUMMY_VIDEO=ON] [-DFRESH_DIR=<folder>] [-DEXPECT_FILE=<path>] -P run_quib.cmake
# NO_DISPLAY runs without DISPLAY and WAYLAND_DISPLAY; DUMMY_VIDEO opens the window on SDL's dummy
# video driver, which needs no display server, and keeps sound on the dummy audio driver.
# EXPECT_OUTPUT must match standard output and error together; REJECT_OUTPUT must not.
# FRESH_DIR is emptied before the run; EXPECT_FILE must exist after it.
if(NO_DISPLAY)
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
endif()
if(DUMMY_VIDEO)
  set(ENV{DISPLAY} ":quib-dummy")
  set(ENV{SDL_VIDEODRIVER} "dummy")
  set(ENV{SDL_AUDIODRIVER} "dummy")   # and no sound device either
endif()
if(FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
endif()

execute_process(COMMAND "${QUIB}" ${ARGS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
set(all "${out}${err}")

if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "quib ${ARGS}: exit code ${code}, expected ${EXPECT_CODE}\n${all}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "quib ${ARGS}: output does not match '${EXPECT_OUTPUT}':\n${all}")
endif()
if(DEFINED REJECT_OUTPUT AND all MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "quib ${ARGS}: output matches '${REJECT_OUTPUT}':\n${all}")
endif()
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "quib ${ARGS}: ${EXPECT_FILE} was not written\n${all}")
endif()
