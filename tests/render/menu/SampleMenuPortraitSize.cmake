# Runs the sample game (build/sample-game) headless at a portrait size: the
# game allows only the landscape orientations, so the player turns the size
# on its side, says so, and the main menu shows whole, as the landscape
# size's reference picture of the main menu test has it.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUT=<play-mainmenu.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleMenuPortraitSize.cmake
set(step 0.0166666667)
set(size 240x320)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-portrait-size menu:80)
run_headless_player("the sample game at a portrait size" ${GAME} 90 ${WORK}/portrait.log --input ${INPUT} ${shots})
expect_once_in_order("${output}" ${WORK}/portrait.log
  "The game allows only landscape orientations: its 240x320 screen is turned to 320x240.\n"
  "sample-game menu shown in frame [0-9]+, 250 coins")
same_picture(${WORK}/sample-portrait-size-menu.png ${REFERENCES}/sample-mainmenu-menu.png)

message(STATUS "a portrait size asked of the landscape game was turned and the main menu showed whole")
