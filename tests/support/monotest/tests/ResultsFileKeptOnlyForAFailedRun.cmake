# The host's results file: a failed run leaves it for reading, the same run
# again removes it (leaving only its own), and a passed run leaves none.
#   cmake -DHOST=<monotest_selftest_host> -DASSEMBLY=<MonoTestSelfTests.dll> -DWORK=<scratch folder>
#         -P ResultsFileKeptOnlyForAFailedRun.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(host_run expected)
  execute_process(COMMAND ${HOST} ${ASSEMBLY} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "fails" AND result EQUAL 0)
    message(FATAL_ERROR "the run of ${ARGN} that finds no test passed:\n${output}")
  elseif(expected STREQUAL "passes" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the whole run failed (${result}):\n${output}")
  endif()
  file(GLOB left RELATIVE ${WORK} ${WORK}/*)
  set(left "${left}" PARENT_SCOPE)
endfunction()

foreach(run 1 2)
  host_run(fails -run=NoSuchFixture)
  list(LENGTH left count)
  if(NOT count EQUAL 1 OR NOT left MATCHES "^MonoTestSelfTests\\.dll\\.[0-9a-f]+\\.[0-9]+\\.results\\.xml$")
    message(FATAL_ERROR "failed run ${run} left \"${left}\" in ${WORK}, not its one results file")
  endif()
endforeach()
set(failed ${left})
host_run(passes)
if(NOT left STREQUAL failed)
  message(FATAL_ERROR "the passed run left \"${left}\" in ${WORK}; only the failed run's ${failed} may stay")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "a failed run kept ${failed} for reading; a passed one kept nothing")
