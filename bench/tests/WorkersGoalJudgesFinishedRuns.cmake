# The workers' goal is judged only on cases whose every run finished: a
# repetition that stopped short fails the bench and leaves its case unjudged,
# while the finished case is judged within its noise.
#   cmake -DBENCH=<bench_workers_goal_cases> -P WorkersGoalJudgesFinishedRuns.cmake
execute_process(COMMAND "${BENCH}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the bench passed with a repetition that stopped short:\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "a case did not finish, so it is compared with nothing: peer/stops_once/iterations:20/repeats:3/manual_time: one repetition of the caller alone stopped short")
  message(FATAL_ERROR "the bench failed (${result}) without naming the repetition that stopped:\n${errors}")
endif()
if(output MATCHES "goal: stops_once[^\n]*within the noise")
  message(FATAL_ERROR "the bench judged the case with an unfinished run:\n${output}")
endif()
if(NOT output MATCHES "goal: stops_once/iterations:20/manual_time workers never slower than the caller alone: not measured")
  message(FATAL_ERROR "the bench did not say the unfinished case went unjudged:\n${output}")
endif()
if(NOT output MATCHES "goal: finishes/iterations:20/manual_time workers never slower than the caller alone, within the noise \\(in-run [0-9.]+x, median of [0-9]+ runs, noise [0-9.]+\\): (met|not met)")
  message(FATAL_ERROR "the bench did not judge the finished case:\n${output}")
endif()
