# Builds the obstacle-lane scene with the data builder and runs it twice in
# the headless player: the computer racer must change lane before it reaches
# the obstacle, the player's racer in the lane must be hit exactly once and
# nobody else at all, and both runs must log the same outcome.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P ObstacleLaneScene.cmake
set(frames 240)
set(step 0.0166666667)

set(DESCRIPTION ${SOURCE}/ObstacleLaneScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(outcomes)
foreach(run 1 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
            ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size 64x64 ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${WORK}/obstacle-lane-${run}.log "${output}")
  expect_run_ended_well("the obstacle-lane scene" "${result}" "${output}" ${WORK}/obstacle-lane-${run}.log)
  string(REGEX MATCHALL "obstacle-lane [^\n]*" lines "${output}")
  string(JOIN "\n" outcome ${lines})
  list(APPEND outcomes "${outcome}")
endforeach()
list(GET outcomes 0 first)
list(GET outcomes 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs differ:\n${first}\n---\n${second}")
endif()

string(REGEX MATCHALL "obstacle-lane hit [^\n]*" hits "${first}")
if(NOT hits STREQUAL "obstacle-lane hit Player")
  message(FATAL_ERROR "the obstacle reported \"${hits}\", not one hit on the player; see ${WORK}/obstacle-lane-1.log")
endif()
string(REGEX MATCH "obstacle-lane lane Opponent [0-9] z [0-9.]+" change "${first}")
string(REGEX REPLACE ".* z " "" at "${change}")
if(change STREQUAL "" OR NOT at LESS 52)
  message(FATAL_ERROR "the computer racer did not leave the lane before the obstacle; see ${WORK}/obstacle-lane-1.log")
endif()
if(first MATCHES "obstacle-lane lane Player")
  message(FATAL_ERROR "the player's racer left its lane; see ${WORK}/obstacle-lane-1.log")
endif()
message(STATUS "${first}")
