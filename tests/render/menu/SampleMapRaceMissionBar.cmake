# Runs the sample game (build/sample-game) headless with
# content/menu/inputs/play-map-race.txt: a race entered from the world map's
# briefing plays the mission group its catalogue race names (the coast
# group: ten, twenty and thirty coins), and the race HUD's mission bar shows the
# group's targets and fills as the player takes the race's three coins: the
# first segment three tenths full, the next ones still hidden. Two pictures: the bar
# before the coins and after them. The race from the menu after it plays the
# day's missions: the map's pick is not its content. Between them, back on
# the menu, the notice of the rider the map's race rewarded opens and is closed. MODE=compare checks the pictures,
# MODE=refresh stores them.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-map-race.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMapRaceMissionBar.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The coins are taken on frames 1330, 1344 and 1360.
screenshot_arguments(shots sample-map-race-missionbar empty:1250 filled:1330)
set(log ${WORK}/map-race.log)
run_headless_player("the sample game's race from the map" ${GAME} 9000 ${log} --input ${INPUT} ${shots})
# The whole game warns only of the loader's completion.
expect_no_complaints_but("the game" "start-up: loading complete" ${log})
expect_once_in_order("${output}" ${log}
  "ContentMapNode: entering coast_sprint "
  "sample-race mission group map_coast_coins 0/10, map_coast_coins_more 0/20, map_coast_coins_most 0/30\n"
  "sample-race mission bar shows collectibles_collected targets 10 20 30\n"
  "sample-race coins 1 balance 251 frame"
  "sample-race coins 2 balance 252 frame"
  "sample-race coins 3 balance 253 frame"
  "sample-race place 1 frame"
  "GeneralMissionManager: back from a race, 1 unlock notices pending\n"
  "sample-game panel unlock notice opened\n"
  "sample-game panel unlock notice closed dismissed\n"
  "RaceLaunchButton: race asks for the race of the selected content\n"
  "RaceSession: the day's missions entered \\(3\\)\n"
  "sample-race daily missions daily_coins 0/5, daily_races 0/2, daily_score 0/500\n")
expect_none(${log} "no mission group" "MissionProgressBar:" "GameConfig: no")
# After each coin the bar holds the fills of the coins taken so far: the
# first segment fills towards ten, the twenty and thirty segments stay hidden
# (the menu's race after it fills its own).
string(FIND "${output}" "RaceLaunchButton: " menu_race)
string(SUBSTRING "${output}" 0 ${menu_race} map_race)
string(REGEX MATCHALL "sample-race mission bar fills [-0-9. ]+frame [0-9]+" fills "${map_race}")
string(REGEX REPLACE " frame [0-9]+" "" fills "${fills}")
list(REMOVE_DUPLICATES fills)
set(expected "sample-race mission bar fills 0.10 -0.90 -1.90"
  "sample-race mission bar fills 0.20 -0.80 -1.80" "sample-race mission bar fills 0.30 -0.70 -1.70")
if(NOT fills STREQUAL "${expected}")
  message(FATAL_ERROR "the mission bar filled \"${fills}\", not \"${expected}\"; see ${log}")
endif()
check_picture(${WORK}/sample-map-race-missionbar-empty.png ${REFERENCES}/sample-map-race-missionbar-empty.png)
check_picture(${WORK}/sample-map-race-missionbar-filled.png ${REFERENCES}/sample-map-race-missionbar-filled.png)
