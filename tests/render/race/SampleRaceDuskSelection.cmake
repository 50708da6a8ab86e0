# Runs the sample game (build/sample-game) headless with
# content/menu/inputs/play-tileset-race.txt: the tileset list selects the
# dusk set, then a race from the menu. The selection is the key into the
# computer racers' asset table, which must name their riders for it as for
# the classic set: without them the racers rode without stats, far ahead,
# and the road was laid and taken away around them, leaving the player on
# bare ground. Its catalogue item gives it the race's music, not the
# menu's. The race runs through its tile-set change to the player's
# win; the dusk road under the player (a picture) must match its stored
# reference (MODE=compare), or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted input> -DWORK=<scratch folder> -P SampleRaceDuskSelection.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/game.log)
run_headless_player("the race on the dusk selection" ${GAME} 2739 ${log} --input ${INPUT}
  --screenshot 380@1:${WORK}/sample-race-dusk-selection.png)
expect_once_in_order("${output}" ${log}
  "Tilesets: selected dusk\n"
  "LevelRaceLaunch: race starts: SampleRace"
  "RaceLevelLoader: the loadout for dusk is checked\n"
  "RaceAudioDirector: the race's music music_world1_a for track dusk\n"
  "sample-race released frame [0-9]+"
  "TilesetTransitionManager: the road of tileset_dusk stands, frame [0-9]+\n"
  "sample-race place 1 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n")
expect_none(${log} "SelectionController: " "OpponentDriver: no stats")
expect_no_complaints_but("the race on the dusk selection" "start-up: loading complete" ${log})
expect_player_shadow(${WORK}/sample-race-dusk-selection.png)
check_picture(${WORK}/sample-race-dusk-selection.png ${REFERENCES}/sample-race-dusk-selection.png)
