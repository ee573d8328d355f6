# cmake -DCASESIM=... -DSCENARIO=... -DEXPECT=0|1 [-DEXPECT_STDERR=text] [-DARGS=...] -P RunScenario.cmake
# Runs one scenario headless and checks its exit status (and what it printed).
separate_arguments(extra UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND ${CASESIM} --headless --scenario ${SCENARIO} ${extra}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
message("${out}")
if(NOT "${status}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "${SCENARIO}: exit status ${status}, expected ${EXPECT}\n${err}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
  message(FATAL_ERROR "${SCENARIO}: standard error lacks '${EXPECT_STDERR}':\n${err}")
endif()
