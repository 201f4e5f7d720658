# Runs one scenario script and compares the driver's output with the expected
# one; on a difference it prints a unified diff. The driver must also exit as
# the script expects: 0 unless the script states another status in a line
# `# status: N` of its own. A sanitizer reports a leak at exit, after all
# output, and only the exit status shows it.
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

set(expected_status 0)
file(STRINGS ${SCRIPT} status_lines REGEX "^# status: ")
list(LENGTH status_lines count)
if(count GREATER 1)
  message(FATAL_ERROR "${SCRIPT}: more than one '# status:' line")
elseif(count EQUAL 1)
  if(NOT status_lines MATCHES "^# status: ([0-9]+)$")
    message(FATAL_ERROR "${SCRIPT}: '${status_lines}' is not '# status: N'")
  endif()
  set(expected_status ${CMAKE_MATCH_1})
endif()
# A crash gives a text ("Segmentation fault", "Child aborted"), never a number.
# NOTICE prints the line as it is; FATAL_ERROR would wrap it at a width that
# depends on the length of the path.
if(NOT status STREQUAL expected_status)
  message(NOTICE "${SCRIPT}: the driver exited with ${status}, expected ${expected_status}")
  message(FATAL_ERROR "wrong exit status")
endif()
