# Runs quib once and checks how it ended, for the whole-game tests of this folder.
#   cmake -DQUIB=<binary> -DARGS=<;-list> -DEXPECT_CODE=<n> [-DEXPECT_OUTPUT=<regex>] [-DREJECT_OUTPUT=<regex>]
#         [-DNO_DISPLAY=ON | -DDUMMY_VIDEO=ON] [-DFRESH_DIR=<folder>] [-DEXPECT_FILE=<path>]
#         [-DCOPY_FROM=<file> -DCOPY_TO=<path>]
#         [-DLOG_FILE=<path>] [-DKEY_LINES=<regex> -DEXPECT_LINES=<;-list of regexes>]
#         [-DSHOTS_DIR=<folder> -DEXPECT_SHOTS=<;-list of file names> -DCOLOUR_TOOL=<png_has_colour>
#          -DSHOT_COLOUR=<r;g;b;tolerance;pixels, once or once per expected shot>]
#         [-DSHOT_CHECK=<shot;r;g;b;tolerance;pixels;present|absent, repeated>]
#         [-DEXPECT_JSON_FILE=<;-list of paths> -DEXPECT_JSON_KEY=<;-list of a.b> -DEXPECT_JSON_VALUE=<;-list>]
#         [-DEXPECT_ERRORS=<;-list of regexes>]
#         [-DRUN_ENV=<;-list of NAME=VALUE>] [-DTIMEOUT=<seconds>]
#         [-DCONTENT_FROM=<data> -DCONTENT_DIR=<folder> -DCONTENT_FILE=<path in it> -DCONTENT_TEXT=<text>
#          -DCONTENT_REPLACEMENT=<text>] -P run_quib.cmake
# NO_DISPLAY runs without DISPLAY and WAYLAND_DISPLAY; DUMMY_VIDEO opens the window on SDL's dummy
# video driver, which needs no display server, and keeps sound on the dummy audio driver.
# EXPECT_OUTPUT must match standard output and error together; REJECT_OUTPUT must not.
# FRESH_DIR is emptied before the run, then COPY_FROM is copied to COPY_TO (a data directory's
# preferences, say), so a run that changes what it starts from can be repeated; EXPECT_FILE must exist
# after the run.
# LOG_FILE is handed to quib as --log-file (its folder made first); the line checks then read it.
# KEY_LINES picks the log lines that tell the story of a run; EXPECT_LINES is that story: exactly as many
# key lines, in order, the n-th matching the n-th regex. One list checks order and counts together, so a
# room visited twice, a second death or a missing exit all fail.
# SHOTS_DIR must hold exactly the EXPECT_SHOTS pictures, each with at least `pixels` pixels within
# `tolerance` of (r, g, b). SHOT_CHECK adds checks of single shots, seven values each: the shot, the
# colour, the tolerance, the pixel count, and present (at least that many) or absent (fewer); with it,
# SHOT_COLOUR may be left out.
# EXPECT_JSON_FILE must be JSON whose member at the dotted EXPECT_JSON_KEY reads EXPECT_JSON_VALUE; the
# three may be lists of the same length, the n-th file checked for the n-th key and value.
# EXPECT_ERRORS names the error lines a run must show (each regex matching within one line at least once);
# REJECT_OUTPUT reads the output without them, so a run can expect one error and still refuse all others.
# TIMEOUT stops the run after that many seconds (60 when not given): a run that plays a long stretch
# of the game asks for more, enough for the sanitizer build too.
# RUN_ENV sets environment variables for the run. CONTENT_DIR, made after FRESH_DIR is emptied, is a
# copy of CONTENT_FROM (the shipped data/) whose CONTENT_FILE has its one CONTENT_TEXT replaced by
# CONTENT_REPLACEMENT (a text not found fails the run), so a run can try a content variant without
# touching data/; point quib at it with RUN_ENV QUIB_CONTENT_DIR=<folder>.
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
if(DEFINED COPY_FROM)
  get_filename_component(copy_dir "${COPY_TO}" DIRECTORY)
  file(MAKE_DIRECTORY "${copy_dir}")
  file(COPY_FILE "${COPY_FROM}" "${COPY_TO}")
endif()
if(DEFINED CONTENT_DIR)
  file(REMOVE_RECURSE "${CONTENT_DIR}")
  file(MAKE_DIRECTORY "${CONTENT_DIR}")
  file(COPY "${CONTENT_FROM}/" DESTINATION "${CONTENT_DIR}")
  file(READ "${CONTENT_DIR}/${CONTENT_FILE}" content_text)
  string(FIND "${content_text}" "${CONTENT_TEXT}" content_at)
  if(content_at EQUAL -1)
    message(FATAL_ERROR "${CONTENT_FILE} holds no '${CONTENT_TEXT}' to replace")
  endif()
  string(REPLACE "${CONTENT_TEXT}" "${CONTENT_REPLACEMENT}" content_text "${content_text}")
  file(WRITE "${CONTENT_DIR}/${CONTENT_FILE}" "${content_text}")
endif()
foreach(assignment IN LISTS RUN_ENV)
  string(FIND "${assignment}" "=" equals)
  string(SUBSTRING "${assignment}" 0 ${equals} env_name)
  math(EXPR value_at "${equals} + 1")
  string(SUBSTRING "${assignment}" ${value_at} -1 env_value)
  set(ENV{${env_name}} "${env_value}")
endforeach()
if(LOG_FILE)
  get_filename_component(log_dir "${LOG_FILE}" DIRECTORY)
  file(MAKE_DIRECTORY "${log_dir}")
  file(REMOVE "${LOG_FILE}")
  list(APPEND ARGS --log-file "${LOG_FILE}")
endif()

if(NOT DEFINED TIMEOUT)
  set(TIMEOUT 60)
endif()
execute_process(COMMAND "${QUIB}" ${ARGS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT ${TIMEOUT})
set(all "${out}${err}")
list(JOIN ARGS " " args_text)
set(run "quib ${args_text}")

if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "${run}: exit code ${code}, expected ${EXPECT_CODE}\n${all}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "${run}: output does not match '${EXPECT_OUTPUT}':\n${all}")
endif()
set(rejectable "${all}")
foreach(expected_error IN LISTS EXPECT_ERRORS)
  string(REGEX MATCH "[^\n]*${expected_error}[^\n]*" seen "${all}")
  if(seen STREQUAL "")
    message(FATAL_ERROR "${run}: no line matches the expected error '${expected_error}':\n${all}")
  endif()
  string(REGEX REPLACE "[^\n]*${expected_error}[^\n]*\n?" "" rejectable "${rejectable}")
endforeach()
if(DEFINED REJECT_OUTPUT AND rejectable MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "${run}: output matches '${REJECT_OUTPUT}':\n${all}")
endif()
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "${run}: ${EXPECT_FILE} was not written\n${all}")
endif()

# A log line as quib wrote it, from its form inside a list.
function(quib_unmask out masked)
  string(REPLACE "<semicolon>" ";" text "${masked}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The story of the run, from the log file when there is one.
if(DEFINED KEY_LINES)
  set(log "${all}")
  if(LOG_FILE)
    if(NOT EXISTS "${LOG_FILE}")
      message(FATAL_ERROR "${run}: the log file ${LOG_FILE} was not written\n${all}")
    endif()
    file(READ "${LOG_FILE}" log)
  endif()
  # Lines of a list: square brackets and semicolons would split or group them, so they are masked.
  string(REPLACE ";" "<semicolon>" log "${log}")
  string(REPLACE "[" "<open>" log "${log}")
  string(REPLACE "]" "<close>" log "${log}")
  string(REPLACE "\n" ";" lines "${log}")
  set(seen "")
  foreach(masked IN LISTS lines)
    quib_unmask(line "${masked}")
    if(line MATCHES "${KEY_LINES}")
      list(APPEND seen "${masked}")
    endif()
  endforeach()
  string(REPLACE ";" "\n  " seen_text "${seen}")
  quib_unmask(seen_text "${seen_text}")
  string(REPLACE ";" "\n  " expected_text "${EXPECT_LINES}")
  set(story "key lines seen:\n  ${seen_text}\nexpected, one regex a line:\n  ${expected_text}")
  list(LENGTH seen seen_count)
  list(LENGTH EXPECT_LINES expected_count)
  if(NOT seen_count EQUAL expected_count)
    message(FATAL_ERROR "${run}: ${seen_count} key lines, expected ${expected_count}\n${story}")
  endif()
  if(expected_count GREATER 0)
    math(EXPR last "${expected_count} - 1")
    foreach(i RANGE ${last})
      list(GET seen ${i} masked)
      quib_unmask(line "${masked}")
      list(GET EXPECT_LINES ${i} pattern)
      if(NOT line MATCHES "${pattern}")
        math(EXPR n "${i} + 1")
        message(FATAL_ERROR "${run}: key line ${n} is '${line}', expected '${pattern}'\n${story}")
      endif()
    endforeach()
  endif()
endif()

# Screenshots: exactly the expected ones, each showing the colour.
if(DEFINED SHOTS_DIR)
  file(GLOB written RELATIVE "${SHOTS_DIR}" "${SHOTS_DIR}/*.png")
  list(SORT written)
  set(expected ${EXPECT_SHOTS})
  list(SORT expected)
  if(NOT written STREQUAL expected)
    message(FATAL_ERROR "${run}: ${SHOTS_DIR} holds [${written}], expected [${expected}]\n${all}")
  endif()
  # One colour for every shot, or one per shot in the order EXPECT_SHOTS names them (a run whose hero
  # changes form between its pictures).
  list(LENGTH SHOT_COLOUR colour_values)
  list(LENGTH EXPECT_SHOTS shot_count)
  math(EXPR per_shot "${shot_count} * 5")
  if(NOT DEFINED SHOT_COLOUR AND DEFINED SHOT_CHECK)
    # Only the per-shot checks below.
    set(shot_count 0)
  elseif(NOT colour_values EQUAL 5 AND NOT colour_values EQUAL per_shot)
    message(FATAL_ERROR "${run}: SHOT_COLOUR needs 5 values, or 5 for each of the ${shot_count} shots; got ${colour_values}")
  endif()
  set(index 0)
  set(colour_shots ${EXPECT_SHOTS})
  if(shot_count EQUAL 0)
    set(colour_shots)
  endif()
  foreach(shot IN LISTS colour_shots)
    set(first 0)
    if(colour_values EQUAL per_shot)
      math(EXPR first "${index} * 5")
    endif()
    set(colour)
    foreach(k RANGE 4)
      math(EXPR at "${first} + ${k}")
      list(GET SHOT_COLOUR ${at} value)
      list(APPEND colour ${value})
    endforeach()
    list(GET colour 0 red)
    list(GET colour 1 green)
    list(GET colour 2 blue)
    list(GET colour 3 tolerance)
    list(GET colour 4 pixels)
    execute_process(COMMAND "${COLOUR_TOOL}" "${SHOTS_DIR}/${shot}" ${red} ${green} ${blue} ${tolerance} ${pixels}
      RESULT_VARIABLE shot_code OUTPUT_VARIABLE shot_out ERROR_VARIABLE shot_err)
    if(NOT shot_code STREQUAL "0")
      message(FATAL_ERROR "${run}: ${shot} does not show (${red}, ${green}, ${blue}) ± ${tolerance} on "
        "${pixels} pixels or more: ${shot_out}${shot_err}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  # Checks of single shots, seven values each: the shot, a colour, a tolerance, a pixel count, and
  # "present" (at least that many pixels of the colour) or "absent" (fewer).
  list(LENGTH SHOT_CHECK check_values)
  math(EXPR check_rest "${check_values} % 7")
  if(NOT check_rest EQUAL 0)
    message(FATAL_ERROR "${run}: SHOT_CHECK takes 7 values a check (shot r g b tolerance pixels present|absent); got ${check_values}")
  endif()
  set(at 0)
  while(at LESS check_values)
    set(check)
    foreach(k RANGE 6)
      math(EXPR i "${at} + ${k}")
      list(GET SHOT_CHECK ${i} value)
      list(APPEND check ${value})
    endforeach()
    list(GET check 0 shot)
    list(GET check 1 red)
    list(GET check 2 green)
    list(GET check 3 blue)
    list(GET check 4 tolerance)
    list(GET check 5 pixels)
    list(GET check 6 want)
    if(NOT want STREQUAL "present" AND NOT want STREQUAL "absent")
      message(FATAL_ERROR "${run}: SHOT_CHECK of ${shot} ends in '${want}', not present or absent")
    endif()
    if(NOT EXISTS "${SHOTS_DIR}/${shot}")
      message(FATAL_ERROR "${run}: SHOT_CHECK names ${shot}, which the run did not write")
    endif()
    execute_process(COMMAND "${COLOUR_TOOL}" "${SHOTS_DIR}/${shot}" ${red} ${green} ${blue} ${tolerance} ${pixels}
      RESULT_VARIABLE shot_code OUTPUT_VARIABLE shot_out ERROR_VARIABLE shot_err)
    if(want STREQUAL "present" AND NOT shot_code STREQUAL "0")
      message(FATAL_ERROR "${run}: ${shot} does not show (${red}, ${green}, ${blue}) ± ${tolerance} on "
        "${pixels} pixels or more: ${shot_out}${shot_err}")
    elseif(want STREQUAL "absent" AND shot_code STREQUAL "0")
      message(FATAL_ERROR "${run}: ${shot} shows (${red}, ${green}, ${blue}) ± ${tolerance} on ${pixels} pixels "
        "or more, which it should not: ${shot_out}")
    endif()
    math(EXPR at "${at} + 7")
  endwhile()
endif()

if(DEFINED EXPECT_JSON_FILE)
  list(LENGTH EXPECT_JSON_FILE json_count)
  math(EXPR json_last "${json_count} - 1")
  foreach(json_at RANGE ${json_last})
    list(GET EXPECT_JSON_FILE ${json_at} json_file)
    list(GET EXPECT_JSON_KEY ${json_at} json_key)
    list(GET EXPECT_JSON_VALUE ${json_at} json_expected)
    if(NOT EXISTS "${json_file}")
      message(FATAL_ERROR "${run}: ${json_file} was not written\n${all}")
    endif()
    file(READ "${json_file}" json)
    string(REPLACE "." ";" json_path "${json_key}")
    string(JSON value ERROR_VARIABLE json_error GET "${json}" ${json_path})
    if(json_error)
      message(FATAL_ERROR "${run}: ${json_file}: ${json_key}: ${json_error}\n${json}")
    endif()
    if(NOT value STREQUAL "${json_expected}")
      message(FATAL_ERROR "${run}: ${json_file}: ${json_key} is '${value}', expected '${json_expected}'\n${json}")
    endif()
  endforeach()
endif()
