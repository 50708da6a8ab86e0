# The start-up bench in turns with another player whose first start runs and
# whose next one fails: the bench must fail, say so, and judge or compare
# nothing, though the starts before the failed one finished.
#   cmake -DBENCH=<bench_player_startup> -DPLAYER=<orvex-player> -DGAME=<sample-game> -DWORK=<folder>
#         -P StartupPeerMustFinish.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tmp")
set(peer "${WORK}/peer-fails-second.sh")
file(WRITE "${peer}" "#!/bin/sh
count=\$(cat '${WORK}/peer-starts' 2>/dev/null || echo 0)
count=\$((count + 1))
echo \$count > '${WORK}/peer-starts'
if [ \$count -ge 2 ]; then
  echo 'the other player stops short' >&2
  exit 3
fi
exec '${PLAYER}' \"\$@\"
")
file(CHMOD "${peer}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK}/tmp"
                        "${BENCH}" "--peer=${peer}" "--peer-game=${GAME}" --cold-starts=1 --starts=1
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the bench passed with a failed start of the other player:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "ERROR OCCURRED: 'the other player: the player exited with 3")
  message(FATAL_ERROR "the bench failed (${result}) for another reason than the other player's start:\n${output}\n${errors}")
endif()
if(output MATCHES "goal: " OR output MATCHES "this player against the other")
  message(FATAL_ERROR "the bench judged or compared the starts of a run that failed:\n${output}")
endif()
if(NOT output MATCHES "goals: not measured \\(a warm start failed\\), no comparison is made")
  message(FATAL_ERROR "the bench did not say why it judged nothing:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
