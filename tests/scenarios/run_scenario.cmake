# Runs one scenario script and compares the driver's output with the expected
# one; on a difference it prints a unified diff.
execute_process(
  COMMAND ${DRIVER} ${SCRIPT}
  OUTPUT_FILE ${ACTUAL}
  RESULT_VARIABLE status)
execute_process(
  COMMAND diff -u ${EXPECTED} ${ACTUAL}
  OUTPUT_VARIABLE difference
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${SCRIPT}: output differs from ${EXPECTED} (driver exit ${status}):\n${difference}")
endif()
