# The host on an assembly of the self-test's fixture and two test files whose
# tests the runner never finds (a fixture whose test carries an attribute of
# another namespace named Test, a class nothing marks) and one whose test runs only on request: the whole run and its
# shards must fail naming each unfound file, and never the others.
#   cmake -DHOST=<monotest_selftest_host> -DASSEMBLY=<the planted assembly> -DLIST=<its test files>
#         -DWORK=<scratch folder> -P UnfoundTestFilesFail.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(host_run)
  execute_process(COMMAND ${HOST} ${ASSEMBLY} --test-files=${LIST} ${ARGN} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(result ${result} PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

host_run()
if(result EQUAL 0)
  message(FATAL_ERROR "the run passed with test files whose tests the runner never found:\n${output}")
endif()
foreach(unfound WrongAttributeTests UnmarkedTests)
  if(NOT output MATCHES "monotest: the runner found no test in [^\n]*/${unfound}\\.cs")
    message(FATAL_ERROR "the failed run (${result}) did not name ${unfound}.cs:\n${output}")
  endif()
endforeach()
foreach(found SelfTests OnRequestTests)
  if(output MATCHES "found no test in [^\n]*/${found}\\.cs")
    message(FATAL_ERROR "the run named ${found}.cs, whose tests were found:\n${output}")
  endif()
endforeach()

# Each unfound file fails the shard it falls in, and no shard passes one.
set(named)
foreach(shard 0 1)
  host_run(--shard=${shard}/2)
  foreach(unfound WrongAttributeTests UnmarkedTests)
    if(output MATCHES "found no test in [^\n]*/${unfound}\\.cs")
      list(APPEND named ${unfound})
      if(result EQUAL 0)
        message(FATAL_ERROR "shard ${shard} named ${unfound}.cs but passed:\n${output}")
      endif()
    endif()
  endforeach()
endforeach()
list(SORT named)
if(NOT named STREQUAL "UnmarkedTests;WrongAttributeTests")
  message(FATAL_ERROR "the two shards named \"${named}\", not each unfound file once")
endif()
file(REMOVE_RECURSE ${WORK})
