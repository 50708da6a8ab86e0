# Runs the sample game (build/sample-game) headless on a fresh save with
# content/menu/inputs/play-map-tutorial.txt: the first race is entered from the
# world map's briefing and is the tutorial race; paused at its first step,
# the pause menu's again leaves it for the menu without ending the tutorial
# (the catalogue's race names no tutorial stage), and the race the menu
# starts again is the tutorial race, on from the stage the save keeps, to
# the tutorial's end. Pictures of the pause menu, its quit greyed while
# the tutorial runs, and of the second tutorial race's step. The frames
# must match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-map-tutorial.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleTutorialMap.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
set(run_tutorial TRUE)
set(prefs ${WORK}/home/Preferences/UserDefaults.txt)

# Shot over the first race's pause menu and at the retried tutorial race's barrier step.
screenshot_arguments(shots sample-tutorial-map paused:85@1 retried:208@2)
set(log ${WORK}/map-tutorial.log)
run_headless_player("the sample game's tutorial race from the map" ${GAME} 1820 ${log} --input ${INPUT} ${shots})
# The whole game warns only of the loader's completion and the pause menu's
# banner, which the sample does not ship.
expect_no_complaints_but("the game" "start-up: loading complete" ${log})
# The second race, which the menu started again after the first left.
string(FIND "${output}" "Tutorial: race at stage 60 with " back)
if(back EQUAL -1)
  message(FATAL_ERROR "the race after the pause menu's again is no tutorial race; see ${log}")
endif()
string(SUBSTRING "${output}" 0 ${back} first_race)
string(SUBSTRING "${output}" ${back} -1 second_race)
expect_once_in_order("${first_race}" ${log}
  "start-up: step Tutorial succeeded"
  "ContentMapNode: entering coast_sprint "
  "Tutorial: race at stage 50 with "
  "Tutorial: step 40 at stage 60\n"
  "RacePauseOpener: the race is paused\n"
  "Pause menu: tutorial stage 60 kept for the tutorial race\n"
  "RaceSession: quitting to the menu\n")
expect_once_in_order("${second_race}" ${log}
  "Tutorial: race at stage 60 with "
  "Tutorial: step 40 at stage 60\n"
  "Tutorial: the race waits for step 40 frame"
  "sample-race right frame"
  "Tutorial: step 20 at stage 70\n"
  "Tutorial: step 10 at stage 80\n"
  "sample-race jump frame"
  "Tutorial: race ends at stage 10000\n"
  "Tutorial: pace setter Pace setter leaves the race\n")
expect_none(${log} "Pause menu: tutorial stage 10000" "sample-tutorial the track bundle" "\\[\\[[a-z_]+\\]\\]")
file(STRINGS ${prefs} lines REGEX "^s\tPlayerPrefs\ttutorialStageNames\t")
string(REGEX REPLACE "^s\tPlayerPrefs\ttutorialStageNames\t" "" stages "${lines}")
if(NOT stages STREQUAL "[\"60\",\"70\",\"80\",\"90\",\"10000\"]")
  message(FATAL_ERROR "the save keeps the tutorial's stages as ${stages}; see ${prefs}")
endif()
foreach(name paused retried)
  check_picture(${WORK}/sample-tutorial-map-${name}.png ${REFERENCES}/sample-tutorial-map-${name}.png)
endforeach()
