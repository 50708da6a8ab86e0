# A bench asked for the map perf names compiled script methods by leaves
# none behind when perf did not start it, and keeps it, saying where, when
# perf did (a stand-in named perf starts it here).
#   cmake -DBENCH=<gui_ongui_bench> -DWORK=<scratch folder> -P PerfMapStaysOnlyForPerf.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/perf "#!/bin/sh\n\"$@\"\n")
file(CHMOD ${WORK}/perf PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
foreach(run "alone" "under perf")
  set(starter)
  if(run STREQUAL "under perf")
    set(starter ${WORK}/perf)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${WORK} ORVEX_GUI_BENCH_PERF_MAP=1
            ${starter} ${BENCH} --benchmark_filter=^ours/window_of_200_controls$ --benchmark_min_time=0.01
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT output MATCHES "ours/window_of_200_controls")
    message(FATAL_ERROR "the bench did not run ${run} (${result}):\n${output}")
  endif()
  file(GLOB maps ${WORK}/perf-*.map)
  if(run STREQUAL "alone" AND maps)
    message(FATAL_ERROR "the bench left ${maps} behind, which nothing reads")
  endif()
  if(run STREQUAL "under perf")
    list(LENGTH maps count)
    if(NOT count EQUAL 1 OR NOT output MATCHES "perf map: ${WORK}/perf-[0-9]+\\.map, kept for the profile's report")
      message(FATAL_ERROR "under perf the bench kept \"${maps}\" and said:\n${output}")
    endif()
    file(SIZE ${maps} bytes)
    if(bytes EQUAL 0)
      message(FATAL_ERROR "the map ${maps} names no compiled method")
    endif()
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the perf map went with the bench alone and stayed under perf")
