# Builds the presentation scene with the data builder and runs it in the
# headless player: two popups stand one depth step apart, a popup asked for
# only when idle is refused, closing the first restacks the second, and the
# HUD cover runs only from the state it expects.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P PresentationScene.cmake
set(frames 120)
set(step 0.0166666667)

set(DESCRIPTION ${SOURCE}/PresentationScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size 160x120 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(log ${WORK}/presentation-scene.log)
file(WRITE ${log} "${output}")
expect_run_ended_well("the presentation scene" "${result}" "${output}" ${log})
scene_expect_once_in_order("${output}" ${log}
  "presentation-scene stacked at 90 and 100"
  "presentation-scene only when idle: result 0, open 2"
  "presentation-scene first closed: result 1, second restacked to 90"
  "presentation-scene second closed: result 2, open 0"
  "presentation-scene covered"
  "presentation-scene cover state 2, alpha 1"
  "presentation-scene uncovered"
  "presentation-scene cover state 0, overlay shown False"
  "presentation-scene done")
if(output MATCHES "called back while")
  message(FATAL_ERROR "a cover routine from the wrong state called back; see ${log}")
endif()
message(STATUS "popups stacked and restacked, the HUD covered and uncovered")
