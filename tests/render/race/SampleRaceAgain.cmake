# Runs the sample game (build/sample-game) headless with content/race/race-again.txt:
# a race from the menu to its results, whose Again brings the race level up
# afresh; the second race starts on the saved coins, launches and releases
# the racers, without going through the menu; its player, without keys, is
# knocked out, the continue panel runs out and the race ends placed fourth
# with its own coins. Neither race logs the session's reload failing. No
# frame from the press of Again to the second race is pure black: the
# race's screen fader covers the way in its dark colour. The second race's
# results (a picture) must match their stored reference (MODE=compare), or
# become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleRaceAgain.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# Again is pressed 2388 frames into the first race; the second starts
# about 250 frames later.
set(again_frames)
set(shots)
foreach(frame RANGE 2388 2688 2)
  list(APPEND shots --screenshot ${frame}@1:${WORK}/again-${frame}.png)
  list(APPEND again_frames ${WORK}/again-${frame}.png)
endforeach()
run_headless_player("the sample game with the race again" ${GAME} 4195 ${WORK}/game.log --input ${INPUT}
  --screenshot 4145:${WORK}/sample-race-again.png ${shots})
set(log ${WORK}/game.log)
string(FIND "${output}" "RaceSession: the race again on a new SampleRace" again)
if(again EQUAL -1)
  message(FATAL_ERROR "the results' again did not bring the race up afresh; see ${log}")
endif()
string(SUBSTRING "${output}" 0 ${again} first_race)
string(SUBSTRING "${output}" ${again} -1 second_race)
expect_once_in_order("${first_race}" ${log}
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race saved coins 250 at the start"
  "sample-race started frame [0-9]+"
  "sample-race released frame [0-9]+"
  "sample-race place 1 "
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
expect_once_in_order("${second_race}" ${log}
  "RaceSession: leaving for SampleRace\n"
  "sample-race saved coins 253 at the start"
  "sample-race started frame [0-9]+"
  "sample-race released frame [0-9]+"
  "sample-race continue panel shown frame [0-9]+ price 2"
  "sample-race place 4 "
  "sample-race results frame [0-9]+ coins 3 saved 256\n"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
foreach(unwanted "no level or tile-set manager to reload into" "sample-game menu shown in frame [0-9]+, 253 coins"
    "the race does not start" "Exception" "Statistics: no statistic named")
  if(output MATCHES "${unwanted}")
    message(FATAL_ERROR "the game logged \"${unwanted}\"; see ${log}")
  endif()
endforeach()
expect_no_pure_black("between Again and the second race" ${again_frames})
check_picture(${WORK}/sample-race-again.png ${REFERENCES}/sample-race-again.png)
message(STATUS "the race ran to its results and, through their again, once more on a fresh race level")
