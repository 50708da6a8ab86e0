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
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DevelopmentRun.cmake)
run_development_player("the development build's panel taps"
  OPTIONS --frames 150 --size 640x480 --input ${INPUTS}/panel-over-menu.txt --screenshot 80:${WORK}/panels.png)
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
