# A bench whose peer side of one case stopped with an error, in one of its
# repetitions or its only run, must fail, say which case, and print no ratio
# or goal for it; the finished case is still compared.
#   cmake -DBENCH=<bench_peer_report_unfinished> -P UnfinishedCaseFails.cmake
execute_process(COMMAND "${BENCH}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the bench passed with an unfinished case:\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "a case did not finish, so it is compared with nothing: peer/stops/iterations:10: the peer's run stopped short")
  message(FATAL_ERROR "the bench failed (${result}) without naming the unfinished case:\n${errors}")
endif()
if(NOT errors MATCHES "a case did not finish, so it is compared with nothing: peer/stops_once/iterations:10/repeats:3: one repetition of the peer stopped short")
  message(FATAL_ERROR "the bench failed (${result}) without naming the repetition that stopped:\n${errors}")
endif()
if(output MATCHES "\nstops" OR output MATCHES "goal: stops")
  message(FATAL_ERROR "the bench compared the unfinished case:\n${output}")
endif()
if(NOT output MATCHES "goal: finishes[^ ]* ours at most 100.00x the peer \\([0-9.]+x\\): met")
  message(FATAL_ERROR "the bench did not compare the finished case:\n${output}")
endif()
