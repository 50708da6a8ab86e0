# `make play-lan` with a display: two windows side by side on one X screen
# of the test's own, driven as a player would (tests/render/two-players/play-lan-windows.sh:
# "Two players" pressed in both, the other player taken in the peer
# choosers); both race to the results however the focus moves between the
# windows, continue from them to a race of one each, then both are ended.
# MODE=quit-at-chooser instead ends the game whose chooser is open by
# SIGTERM: it must end at once, its chooser with it, though nobody answered.
# MODE=late-chooser takes the second chooser seven seconds after the first:
# both games must still meet in the lobby.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> [-DMODE=quit-at-chooser|late-chooser] -P MakePlayLanWindows.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  # English whatever the desktop's language: the script finds the peer
  # choosers by their English title.
  COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MAKELEVEL LANGUAGE=en
          sh ${CMAKE_CURRENT_LIST_DIR}/../../support/with-xvfb.sh ${WORK}/xvfb
          sh ${CMAKE_CURRENT_LIST_DIR}/play-lan-windows.sh ${SOURCE} ${BUILD} ${WORK} ${MODE}
  RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(WRITE ${WORK}/run.out "${said}")
if(MODE STREQUAL "quit-at-chooser")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "a game with its peer chooser open did not end on SIGTERM (${result}); see ${WORK}/run.out")
  endif()
  message(STATUS "make play-lan: a game whose peer chooser is open ends on SIGTERM, its chooser with it")
  return()
endif()
if(MODE STREQUAL "late-chooser")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the games did not meet in the lobby when one chooser was taken late (${result}); see ${WORK}/run.out")
  endif()
  foreach(role host guest)
    file(READ ${WORK}/lan/${role}.log output)
    expect_once_in_order("${output}" ${WORK}/lan/${role}.log "TwoDeviceRaceMenu: lobby as player [12]")
    # Up to the lobby: the games are ended in it, one before the other.
    string(REGEX REPLACE "TwoDeviceRaceMenu: lobby as player.*" "" output "${output}")
    expect_none(${WORK}/lan/${role}.log "peer [12] sent nothing for 5 seconds" "lobby closed, back to the menu"
      "Nearby: could not connect" "it stopped looking" "did not greet in time")
  endforeach()
  message(STATUS "make play-lan: the game whose chooser was taken first waits for the other's answer, and both meet in the lobby")
  return()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the windows did not race to both results (${result}); see ${WORK}/run.out")
endif()
# Side by side, each where the Makefile placed it.
if(NOT said MATCHES "--window-at 0,0 " AND NOT EXISTS ${WORK}/lan/host.log)
  message(FATAL_ERROR "no host log; see ${WORK}/run.out")
endif()
foreach(role host guest)
  file(READ ${WORK}/lan/${role}.log output)
  # The script ends both by SIGTERM once they race alone.
  expect_run_reached_its_end("make play-lan's ${role} window" "${output}" ${WORK}/lan/${role}.log "terminated")
  expect_once_in_order("${output}" ${WORK}/lan/${role}.log
    "TwoDeviceRaceMenu: lobby as player [12]"
    "RaceSession: two players player [12] of 2, seed [0-9]+"
    "RaceSession: two players ranking Player[12] [0-9.]+, Player[12] [0-9.]+"
    "sample-race results screen shown frame"
    "RaceSession: two players race over; the session with Player[12] ends"
    "RaceSession: the race again on a new SampleRace")
  # Losing the focus to the other window paused neither game.
  expect_none(${WORK}/lan/${role}.log "peer [12] sent nothing for 5 seconds" "lobby closed, back to the menu")
endforeach()
message(STATUS "make play-lan: two windows on one screen race each other to both results and continue alone")
