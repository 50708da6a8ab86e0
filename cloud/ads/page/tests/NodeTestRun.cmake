# Runs a script's tests under Node.js's test runner and passes only when it
# ran at least one test and every test it found passed. The runner passes a
# file that declares no test (it counts the file as one passed test) and
# tests it skipped or left to do, so its status alone proves nothing.
#   cmake -DNODE=<node> -DFILE=<the tests' script> -P NodeTestRun.cmake
execute_process(COMMAND ${NODE} --test ${FILE} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "node --test ${FILE} failed (${result}):\n${output}")
endif()
foreach(count tests pass skipped todo cancelled)
  if(NOT output MATCHES "\n# ${count} ([0-9]+)\n")
    message(FATAL_ERROR "node --test ${FILE} gave no count of its ${count}:\n${output}")
  endif()
  set(${count} ${CMAKE_MATCH_1})
endforeach()
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" file_pattern "${FILE}")
if(output MATCHES "\nok [0-9]+ - ${file_pattern}\n")
  message(FATAL_ERROR "${FILE} declares no test: the runner counted the file itself as one:\n${output}")
endif()
if(tests EQUAL 0 OR NOT pass EQUAL tests OR NOT skipped EQUAL 0 OR NOT todo EQUAL 0 OR NOT cancelled EQUAL 0)
  message(FATAL_ERROR "node --test ${FILE} checked less than it found (${tests} tests, ${pass} passed, "
                      "${skipped} skipped, ${todo} to do, ${cancelled} cancelled):\n${output}")
endif()
message(STATUS "${FILE}: ${pass} tests passed")
