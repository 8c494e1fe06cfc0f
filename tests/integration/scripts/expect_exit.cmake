# Runs granulo with ARGS and checks its exit code is EXPECTED.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${GRANULO}" ${args} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL ${EXPECTED})
  message(FATAL_ERROR "granulo ${ARGS} exited with ${rc}, expected ${EXPECTED}: ${err}")
endif()
