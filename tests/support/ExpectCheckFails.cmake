# Runs a check on a tree planted with a fault it must report: the check must
# fail (a status other than 0) and say SAYS (a regular expression), and
# never say NEVER when given. A check that names the fault but passes, or
# fails without naming it, fails this.
#
#   cmake -DSAYS=<regex> [-DNEVER=<regex>] "-DCHECK=<program;arguments...>" -P ExpectCheckFails.cmake
execute_process(COMMAND ${CHECK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed the planted fault it was to report as \"${SAYS}\":\n${output}")
endif()
if(NOT output MATCHES "${SAYS}")
  message(FATAL_ERROR "the check failed (${result}) without saying \"${SAYS}\":\n${output}")
endif()
if(DEFINED NEVER AND output MATCHES "${NEVER}")
  message(FATAL_ERROR "the check said \"${CMAKE_MATCH_0}\", which it never should:\n${output}")
endif()
message(STATUS "the check failed as it should, saying \"${SAYS}\"")
