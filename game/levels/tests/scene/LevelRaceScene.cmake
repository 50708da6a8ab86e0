# Builds the level race scene with the data builder, puts the model bundles
# into its streaming-assets folder and runs it in the headless player: the
# level loader switches to the saved level's tile set, the run places the player's racer and builds its board and character from their
# bundles, the countdown runs,
# the race starts once, the racer crosses the finish, the results are
# announced and the distance mission's progress is in the store. The last
# frame, the racer standing at the finish, matches the reference picture
# (MODE=compare), or becomes the new reference (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DBUNDLES=<model bundles folder>
#         -DWORK=<scratch folder> -P LevelRaceScene.cmake
set(frames 240)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/LevelRaceScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)
foreach(folder characters boards)
  file(COPY ${BUNDLES}/${folder} DESTINATION ${WORK}/Data/Raw)
endforeach()

set(shot ${WORK}/level-race.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --screenshot ${frames}:${shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/level-race.log "${output}")
expect_run_ended_well("the level race scene" "${result}" "${output}" ${WORK}/level-race.log)

# The level loader's start switched to the saved level's tile set once.
scene_expect_once_in_order("${output}" ${WORK}/level-race.log
  "level-race level switching"
  "level-race level loaded City parts 6 ready True")

# Each step once, in this order.
scene_expect_once_in_order("${output}" ${WORK}/level-race.log
  "level-race placed Player slot 0 levels 0,0,2"
  "level-race model True board board_plain[^ ]* character rider_a_red"
  "level-race countdown 3" "level-race countdown 2" "level-race countdown 1"
  "level-race RaceStarted frame [0-9]+"
  "level-race finish frame [0-9]+"
  "level-race results Finish"
  "level-race return True"
  "level-race saved [^\n]*\"distance\"")
string(REGEX MATCH "\"ScoreAdded\":[0-9.]+" saved "${output}")
string(REGEX REPLACE "\"ScoreAdded\":" "" value "${saved}")
if(value STREQUAL "" OR NOT value GREATER 0)
  message(FATAL_ERROR "the distance mission made no progress in the store (${saved}); see ${WORK}/level-race.log")
endif()
message(STATUS "the distance mission stands at ${value} in the store")

scene_reference(${shot} ${SOURCE}/level-race.png)
