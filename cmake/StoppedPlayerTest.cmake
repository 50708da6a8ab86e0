# The companion of a test whose script starts the player itself: the script
# run on a stand-in player that stops before its end and still exits 0 must
# fail, saying the run stopped before its end. NAME is the script's own
# test, SCRIPT and ARGUMENTS what it runs, WORK the companion's scratch
# folder (it overrides the script's), END the end the stand-in names
# ("the game quit" unless given, for a script whose run ends so: "time up").
# A script that needs WORK as its test laid it out shares it: SHARED_WORK
# keeps the two from running at once.
# A script of the sample content's runs (tests/render), which checks its
# runs' script errors, has a second companion: the script run on a
# stand-in player that plays to its end (GOOD_END, "time up" unless given)
# but logs a script error on the way must fail too, saying the run logged
# an error.
function(orvex_stopped_player_test)
  cmake_parse_arguments(STOPPED "SHARED_WORK" "NAME;SCRIPT;WORK;END;GOOD_END" "ARGUMENTS;LABELS" ${ARGN})
  if(NOT STOPPED_END)
    set(STOPPED_END "the game quit")
  endif()
  if(NOT STOPPED_GOOD_END)
    set(STOPPED_GOOD_END "time up")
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
  if(NOT STOPPED_SCRIPT MATCHES "^${PROJECT_SOURCE_DIR}/tests/render/")
    if(STOPPED_SHARED_WORK)
      set_tests_properties(${STOPPED_NAME} ${test} PROPERTIES RESOURCE_LOCK ${STOPPED_WORK})
    endif()
    return()
  endif()
  set(logging ${PROJECT_SOURCE_DIR}/tests/support/player-logs-an-error.sh)
  set(error_test ${STOPPED_NAME}.FailsOnARunThatLoggedAnError)
  set(error_work ${STOPPED_WORK}-logged)
  if(STOPPED_SHARED_WORK)
    set(error_work ${STOPPED_WORK})
  endif()
  add_test(NAME ${error_test}
    COMMAND ${CMAKE_COMMAND} "-DSAYS=logged[^a-z]+an[^a-z]+error[^a-z]+the[^a-z]+stand-in's[^a-z]+error"
            "-DCHECK=${CMAKE_COMMAND};${arguments};-DPLAYER=${logging};-DWORK=${error_work};-P;${STOPPED_SCRIPT}"
            -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
  set_tests_properties(${error_test} PROPERTIES LABELS "${labels}" ENVIRONMENT "LOGGED_RUN_END=${STOPPED_GOOD_END}")
  if(STOPPED_SHARED_WORK)
    set_tests_properties(${STOPPED_NAME} ${test} ${error_test} PROPERTIES RESOURCE_LOCK ${STOPPED_WORK})
  endif()
endfunction()
