# The race bench in turns with a peer whose race stops short of its results
# but which exits 0 and prints a race line all the same, as an older build's
# bench does: the bench must fail and compare nothing.
#   cmake -DBENCH=<bench_game_race_frame> -DWORK=<folder> -P PeerRaceMustFinish.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(peer "${WORK}/short-race-peer.sh")
file(WRITE "${peer}" "#!/bin/sh
echo 'sample race, every frame to the results, main thread ERROR OCCURRED: '\\''the race did not reach its results'\\''
race and results         812 frames  CPU p50   0.40 p95   0.90 max    2.10 ms   wall p50   0.50 p95   1.00 max    2.20 ms'
exit 0
")
file(CHMOD "${peer}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND "${BENCH}" "--peer=${peer}" --turns=3
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the bench compared a race that did not reach its results:\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "turn 1, peer: the race did not reach its results; no comparison is made")
  message(FATAL_ERROR "the bench failed (${result}) for another reason than the peer's short race:\n${errors}")
endif()
if(output MATCHES "in-run")
  message(FATAL_ERROR "the bench printed a comparison:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
