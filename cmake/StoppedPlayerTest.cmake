# The companion of a test whose script starts the player itself: the script
# run on a stand-in player that stops before its end and still exits 0 must
# fail, saying the run stopped before its end. NAME is the script's own
# test, SCRIPT and ARGUMENTS what it runs, WORK the companion's scratch
# folder (it overrides the script's), END the end the stand-in names
# ("the game quit" unless given, for a script whose run ends so: "time up").
# A script that needs WORK as its test laid it out shares it: SHARED_WORK
# keeps the two from running at once.
# A script of the sample content's runs (tests/render), which checks its
# runs' errors, has two more companions: the script run on a stand-in
# player that plays to its end (GOOD_END, "time up" unless given) but logs
# an error on the way, a script's or the engine's (which only the player's
# account of its errors tells from a log line), must fail too, saying the
# run logged that error.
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
  set(error_work ${STOPPED_WORK}-logged)
  if(STOPPED_SHARED_WORK)
    set(error_work ${STOPPED_WORK})
  endif()
  set(error_tests)
  foreach(kind "Script|player-logs-an-error.sh|the stand-in's error|-logged"
               "Engine|player-logs-an-engine-error.sh|the stand-in's engine error|-logged-engine")
    string(REPLACE "|" ";" kind "${kind}")
    list(GET kind 0 whose)
    list(GET kind 1 stand_in)
    list(GET kind 2 logged)
    list(GET kind 3 suffix)
    set(work ${error_work})
    if(NOT STOPPED_SHARED_WORK)
      set(work ${STOPPED_WORK}${suffix})
    endif()
    string(REGEX REPLACE "[^a-z']+" "[^a-z']+" says "logged an error ${logged}")
    if(whose STREQUAL "Script")
      set(error_test ${STOPPED_NAME}.FailsOnARunThatLoggedAnError)
    else()
      set(error_test ${STOPPED_NAME}.FailsOnARunWhoseEngineLoggedAnError)
    endif()
    add_test(NAME ${error_test}
      COMMAND ${CMAKE_COMMAND} "-DSAYS=${says}"
              "-DCHECK=${CMAKE_COMMAND};${arguments};-DPLAYER=${PROJECT_SOURCE_DIR}/tests/support/${stand_in};-DWORK=${work};-P;${STOPPED_SCRIPT}"
              -P ${PROJECT_SOURCE_DIR}/tests/support/ExpectCheckFails.cmake)
    set_tests_properties(${error_test} PROPERTIES LABELS "${labels}" ENVIRONMENT "LOGGED_RUN_END=${STOPPED_GOOD_END}")
    list(APPEND error_tests ${error_test})
  endforeach()
  if(STOPPED_SHARED_WORK)
    set_tests_properties(${STOPPED_NAME} ${test} ${error_tests} PROPERTIES RESOURCE_LOCK ${STOPPED_WORK})
  endif()
endfunction()
