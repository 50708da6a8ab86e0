# Runs the sample race (build/race) headless at a fixed step with its keys
# (content/race/SampleRaceInput.txt) and checks the game's mission bar in
# the HUD: the race on its own plays its table's coin group (a coin, two and
# three), which the race session starts, the bar wakes once the group is entered and labels its segments
# with the targets, and each coin the player takes fills the next segment
# (the fills the level's mission log writes after each change the mission
# logic announces). Two pictures: the bar empty before the coins, and two of
# its segments full after the second coin. A second run on the same save
# starts with the bar full (the missions' values carried over) and takes no
# error. MODE=compare checks the pictures, MODE=refresh stores them.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleRaceMissionBar.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The coins are taken on frames 91, 105 and 121.
# The pick-up before the coins protects the player, which blinks: the bar
# filling is shot in a frame where it shows.
screenshot_arguments(shots sample-race-missionbar empty:274 filling:304)
set(log ${WORK}/sample-race-missionbar.log)
run_headless_player("the sample race with its mission bar" ${RACE} 1994 ${log} --input ${INPUT} ${shots})

expect_once_in_order("${output}" ${log}
  "RaceSession: mission group race_coins started with rider_default\n"
  "sample-race mission group race_coins_1 0/1, race_coins_2 0/2, race_coins_3 0/3\n"
  "sample-race mission bar shows collectibles_collected targets 1 2 3\n"
  "sample-race coins 1 balance 1 frame"
  "sample-race coins 2 balance 2 frame"
  "sample-race coins 3 balance 3 frame"
  "sample-race place 1 frame")

# Each coin changes the three missions' values; after each change the bar
# holds the fills of the coins taken so far, a segment whose threshold is
# not reached yet below zero (hidden).
string(REGEX MATCHALL "sample-race mission bar fills [-0-9. ]+frame [0-9]+" fills "${output}")
string(REGEX REPLACE " frame [0-9]+" "" fills "${fills}")
list(REMOVE_DUPLICATES fills)
set(expected "sample-race mission bar fills 1.00 0.00 -1.00"
  "sample-race mission bar fills 1.00 1.00 0.00" "sample-race mission bar fills 1.00 1.00 1.00")
if(NOT fills STREQUAL "${expected}")
  message(FATAL_ERROR "the mission bar filled \"${fills}\", not \"${expected}\"; see ${log}")
endif()
expect_none(${log} "read before the record was initialised" "Owned items: no definition" "no mission group"
  "MissionProgressBar:" "GameConfig: no")

check_picture(${WORK}/sample-race-missionbar-empty.png ${REFERENCES}/sample-race-missionbar-empty.png)
check_picture(${WORK}/sample-race-missionbar-filling.png ${REFERENCES}/sample-race-missionbar-filling.png)

# The same save again: the missions' values are kept, so the bar is full
# from the first change.
set(log ${WORK}/sample-race-missionbar-again.log)
run_headless_player("the sample race again on the same save" ${RACE} 334 ${log} --input ${INPUT})
expect_once_in_order("${output}" ${log}
  "RaceSession: mission group race_coins started with rider_default\n"
  "sample-race mission group race_coins_1 3/1, race_coins_2 3/2, race_coins_3 3/3\n"
  "sample-race mission bar shows collectibles_collected targets 1 2 3\n")
string(REGEX MATCHALL "sample-race mission bar fills [-0-9. ]+frame" fills "${output}")
list(REMOVE_DUPLICATES fills)
if(NOT fills STREQUAL "sample-race mission bar fills 1.00 1.00 1.00 frame")
  message(FATAL_ERROR "on the same save the mission bar filled \"${fills}\"; see ${log}")
endif()
