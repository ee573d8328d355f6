# cmake -DBUILD=<build folder> -DTARGET=<qmllint target> -P QmlLint.cmake
# Builds a QML module's qmllint target. qmllint prints nothing for files without a fault; a warning
# fails the target, a diagnostic at the "info" level does not, so both are looked for here.
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(Warning|Info): [^\n]*" diagnostics "${out}\n${err}")
list(LENGTH diagnostics count)
if(NOT status EQUAL 0 OR count GREATER 0)
  message(FATAL_ERROR "${TARGET}: exit status ${status}, ${count} diagnostics\n${out}\n${err}")
endif()
message("${TARGET}: no diagnostic")
