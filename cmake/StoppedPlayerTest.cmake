# The companion of a test whose script starts the player itself: the script
# run on a stand-in player that stops before its end and still exits 0 must
# fail, saying the run stopped before its end. NAME is the script's own
# test, SCRIPT and ARGUMENTS what it runs, WORK the companion's scratch
# folder (it overrides the script's), END the end the stand-in names
# ("the game quit" unless given, for a script whose run ends so: "time up").
# A script that needs WORK as its test laid it out shares it: SHARED_WORK
# keeps the two from running at once.
function(orvex_stopped_player_test)
  cmake_parse_arguments(STOPPED "SHARED_WORK" "NAME;SCRIPT;WORK;END" "ARGUMENTS;LABELS" ${ARGN})
  if(NOT STOPPED_END)
    set(STOPPED_END "the game quit")
  endif()
  set(stand_in ${PROJECT_SOURCE_DIR}/tests/support/player-stops-early.sh)
  list(JOIN STOPPED_ARGUMENTS ";" arguments)
  set(test ${STOPPED_NAME}.FailsOnARunStoppedBeforeItsEnd)
  # The message may be wrapped anywhere between its words.
  string(REGEX REPLACE "[^a-z]+" "[^a-z]+" says "stopped before its end (${STOPPED_END})")
  add_test(NAME ${test}
    COMMAND ${CMAKE_COMMAND} "-DSAYS=${says}"
            "-DCHECK=${CMAKE_COMMAND};${arguments};-DPLAYER=${stand_in};-DWORK=${STOPPED_WORK};-P;${STOPPED_SCRIPT}"
            -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  set(labels support ${STOPPED_LABELS})
  set_tests_properties(${test} PROPERTIES LABELS "${labels}" ENVIRONMENT "STOPPED_RUN_END=${STOPPED_END}")
  if(STOPPED_SHARED_WORK)
    set_tests_properties(${STOPPED_NAME} ${test} PROPERTIES RESOURCE_LOCK ${STOPPED_WORK})
  endif()
endfunction()
