# `make play` in a window: the README's way out is closing the window. On
# an X screen of the test's own, offline and against the local cloud (its
# state in this test's folder, a free port), the game reaches its menu,
# its window is closed as a window manager's close button does
# (close-window.sh with tests/support/windowclose), and the game ends by
# itself: the engine shut down, the player's last word "window closed", no
# script error logged, status 0 (online, once the launcher has stopped the
# cloud), and the terminal's account naming why the game quit and where
# the log is. Ctrl-C in the terminal instead (SIGINT to the command's
# process group) ends it as cleanly, its last word "terminated".
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -DCLOSER=<orvex-close-window> -P MakePlayWindowClose.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/MakePlayLine.cmake)

# run | how the game is ended | the player's last word
foreach(case "offline|window|window closed" "online|window|window closed" "interrupted|interrupt|terminated")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 run)
  list(GET case 1 how)
  list(GET case 2 why)
  set(log ${WORK}/${run}.log)
  if(run STREQUAL "online")
    play_line(line DISPLAY=:0 LOCAL_CLOUD_STATE=${WORK}/cloud PLAY_LOG=${log})
  else()
    play_line(line DISPLAY=:0 PLAY_OFFLINE=1 PLAY_LOG=${log})
  endif()
  # The run itself is the account's launcher, which a Ctrl-C leaves to
  # finish its account (the recipe's shell and make end on it).
  if(NOT line MATCHES "^sh tools/play-account .*orvex-player --desktop ")
    message(FATAL_ERROR "with a display, make play runs `${line}`, not the account of a game in a window")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-${run} LOCAL_CLOUD_PORT=0 --unset=SDL_VIDEODRIVER
            sh ${CMAKE_CURRENT_LIST_DIR}/../../support/with-xvfb.sh ${WORK}/xvfb-${run}
            sh ${CMAKE_CURRENT_LIST_DIR}/close-window.sh ${how} ${CLOSER} ${log} sh -c "exec ${line}"
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(WRITE ${WORK}/${run}.out "${said}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "`${line}` in a window did not end well on its ${how} (${result}); see ${WORK}/${run}.out")
  endif()
  file(READ ${log} output)
  # Only the way out the case took, not a limit or another end.
  set(run_ends "${why}")
  expect_run_reached_its_end("make play ${run} in a window" "${output}" ${log})
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame" "-> applicationWillTerminate\\(\\)\n")
  expect_once_in_order("${said}" ${WORK}/${run}.out "orvex-player: quit after [0-9.]+ s of game time [^\n]*: ${why}\n"
    "play: the whole log is in ${log}\n$")
endforeach()
message(STATUS "make play in a window, offline and online, ends cleanly when its window is closed, and on Ctrl-C")
