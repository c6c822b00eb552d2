# cmake -DCHECKER=<check_layers.cmake> -DFIXTURE=<fixtures/layers> -DWORK=<scratch dir>
#       [-DPLANT=<case>] [-DEXPECT=<text>] -P run_layer_check.cmake
# Copies the clean fixture tree to WORK, adds the files of plants/<PLANT> over it and runs the checker
# there. Without EXPECT the check must pass; with it, it must fail and say EXPECT.
file(REMOVE_RECURSE ${WORK})
file(COPY ${FIXTURE}/tree/ DESTINATION ${WORK})
if(PLANT)
  file(COPY ${FIXTURE}/plants/${PLANT}/ DESTINATION ${WORK})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -DRULES=${FIXTURE}/rules.cmake -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE ${WORK})
if(NOT EXPECT)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the clean tree failed the check:\n${out}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed; expected it to fail saying: ${EXPECT}\n${out}")
endif()
string(FIND "${out}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed without saying: ${EXPECT}\n${out}")
endif()
