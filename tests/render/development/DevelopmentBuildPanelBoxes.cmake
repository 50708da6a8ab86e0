# One headless player of build/game-dev taps developer panels where they
# have no button, each over one of the main menu's buttons: the backend
# panel's box over the race button, the gap between the debug selection's
# first two buttons over the map button, the video-recording panel's text
# over the extras button, the gaps between the messages panel's buttons over
# the map and the extras buttons; no button beneath presses. Once the panel
# is hidden and the list closed, a tap on the text's place presses the
# extras button, so the place is one of the menu's.
#   cmake -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DWORK=<scratch folder> -P DevelopmentBuildPanelBoxes.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DevelopmentRun.cmake)
run_development_player("the development build's panel boxes"
  OPTIONS --frames 230 --size 640x480 --input ${INPUTS}/panel-box-taps.txt)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Backend\n"
  "Developer panels: showing Debug selection\n"
  "Developer panels: showing Video recording\n"
  "Developer panels: showing Messages\n"
  "sample-game extras clip press frame 20[0-9]\n")
foreach(beneath "race clip press" "map clip press" "panel notice opened" "extras clip press frame 1[0-9][0-9]")
  if(log MATCHES "${beneath}")
    message(FATAL_ERROR "a tap a panel took reached the menu (${beneath}); see ${WORK}/player.log")
  endif()
endforeach()
expect_development_build_complaints("${log}" ${WORK}/player.log)
