# Runs the whole sample game (build/sample-game) headless at a fixed step
# with content/menu/inputs/play-race-fire.txt: the race from the menu, then the
# results' way back to the menu (a tap on frame 2625). The game's level
# switch covers the screen with the race's screen fader before it loads:
# the picture on the way shows the results fading out, and the menu comes
# up only after it; on the way the game's bundle cache, which lives on from
# the start-up, lets go of the race's bundles. From the fade's start to the
# menu no frame is pure black: the fader covers in its dark colour, and once
# it has, the level loader's cover in the same colour says it is loading
# until the menu is in. The run takes no
# error or warning from the fader. MODE=compare checks the pictures,
# MODE=refresh stores them.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<the whole game's keys and taps> -DWORK=<scratch folder> -P SampleRaceScreenFader.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The fade runs from 2784, covers from 2798 and the menu is drawn from 2803.
set(first 2779)
set(last 2802)
set(covered 2800)
screenshot_arguments(shots sample-race-fader leaving:2765)
file(MAKE_DIRECTORY ${WORK}/frames)
foreach(frame RANGE ${first} ${last})
  list(APPEND shots --screenshot ${frame}:${WORK}/frames/${frame}.png)
endforeach()
set(log ${WORK}/sample-race-fader.log)
run_headless_player("the sample game back to the menu" ${GAME} 2803 ${log} --input ${INPUT} ${shots})

expect_once_in_order("${output}" ${log}
  "RaceScreen: the results screen shown frame [0-9]+\n"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
  "BundleCache: releasing bundles\n"
  "Level switch: loading the intermediate level"
  "Level switch: loading Menu\n")
string(REGEX MATCHALL "sample-game menu shown in frame [0-9]+" shown "${output}")
list(GET shown -1 back)
string(REGEX REPLACE ".* " "" back "${back}")
if(NOT back GREATER 2765)
  message(FATAL_ERROR "the menu came back on frame ${back}, before the fader had covered the race; see ${log}")
endif()
expect_none(${log} "ScreenFader: no overlay" "Screen atlases: ")

expect_no_pure_black_frames("from the race's cover to the menu" ${WORK}/frames ${first} ${last})

file(COPY_FILE ${WORK}/frames/${covered}.png ${WORK}/sample-race-fader-covered.png)
foreach(stage leaving covered)
  check_picture(${WORK}/sample-race-fader-${stage}.png ${REFERENCES}/sample-race-fader-${stage}.png)
endforeach()

