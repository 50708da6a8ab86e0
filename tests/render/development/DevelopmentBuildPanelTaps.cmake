# One headless player of build/game-dev taps the developer list's entries
# where they lie over the main menu's buttons: each entry shows its panel,
# and the button beneath neither presses nor acts. Once the list is closed,
# a tap on the same place presses the menu's button, so the place is one
# of its; the list's opener, at the bottom's centre, leaves the gift button
# to the menu.
#   cmake -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DWORK=<scratch folder> -P DevelopmentBuildPanelTaps.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --offline --frames 150 --size 640x480 --input ${INPUTS}/panel-over-menu.txt
          --screenshot 80:${WORK}/panels.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(WRITE ${WORK}/player.log "${log}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player ended with ${result}; see ${WORK}/player.log")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
expect_run_reached_its_end("the development build's panel taps" "${log}" ${WORK}/player.log)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Backend\n"
  "Developer panels: showing Debug selection\n"
  "sample-game gift clip press frame 10[0-9]\n"
  "sample-game featured clip press frame 11[0-9]\n")
foreach(beneath "bonus clip press" "daily bonus opened")
  if(log MATCHES "${beneath}")
    message(FATAL_ERROR "a tap the developer list took reached the menu (${beneath}); see ${WORK}/player.log")
  endif()
endforeach()
