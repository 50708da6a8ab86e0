# The memory bench in turns with another player that shows its menu and then
# fails its races: the bench must fail and judge no goal on the runs before.
#   cmake -DBENCH=<bench_player_race_memory> -DGAME=<sample-game> -DWORK=<folder> -P RaceMemoryPeerMustFinish.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tmp")
set(peer "${WORK}/peer-fails-its-races.sh")
file(WRITE "${peer}" "#!/bin/sh
count=\$(cat '${WORK}/peer-runs' 2>/dev/null || echo 0)
count=\$((count + 1))
echo \$count > '${WORK}/peer-runs'
if [ \$count -ge 2 ]; then
  echo 'the other player stops short'
  exit 3
fi
echo 'menu shown in frame 1'
")
file(CHMOD "${peer}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK}/tmp"
                        "${BENCH}" "--peer=${peer}" "--peer-game=${GAME}" --races=2
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "the bench passed with a failed run of the other player:\n${output}\n${errors}")
endif()
# The failure is the other player's (its output's tail is the stand-in's
# line), after this build's own run reached both its results screens: a
# bench whose own player stopped short fails with the same words.
if(NOT output MATCHES "ERROR OCCURRED: 'the player showed 0 results screen\\(s\\) of 2; its output ended:\nthe other player stops short\n")
  message(FATAL_ERROR "the bench failed (${result}) for another reason than the other player's run:\n${output}\n${errors}")
endif()
if(NOT output MATCHES "\nours +run 1: +results 1 [^\n]+ results 2 ")
  message(FATAL_ERROR "this build's own run did not reach its two results screens:\n${output}\n${errors}")
endif()
if(output MATCHES "goal: memory flat, ")
  message(FATAL_ERROR "the bench judged the goal of a run that failed:\n${output}")
endif()
if(NOT output MATCHES "goal: memory flat in every run: not measured \\(a run failed\\)")
  message(FATAL_ERROR "the bench did not say why it judged nothing:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK}")
