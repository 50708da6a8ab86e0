# Builds the main screens scene with the data builder and runs it in the
# headless player with scripted touches. The main menu's options button
# opens the options panel once; over the paused race the greyed quit button
# ignores its tap, option A is toggled and saved with its mark following,
# and resume counts 3, 2, 1, 0 once each before the race goes on with
# touches taken again. Then a quick drag moves the rider carousel across two
# riders and only the last one loads; its purchase grants the rider while
# the coins are still held and spends them after.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P MainScreensScene.cmake
set(frames 520)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/MainScreens.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/touches.txt ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/main-screens.log "${output}")
expect_run_ended_well("the main screens scene" "${result}" "${output}" ${WORK}/main-screens.log)

scene_expect_once_in_order("${output}" ${WORK}/main-screens.log
  "main-screens quit enabled False"
  "main-screens load ann/default"
  "main-screens menu covered for Options\n"
  "main-screens option a 0, mark shown False"
  "main-screens option a stored 0"
  "main-screens banner hidden"
  "main-screens resume started"
  "main-screens tick 3"
  "main-screens tick 2"
  "main-screens tick 1"
  "main-screens tick 0"
  "main-screens race go, paused False, touch True, pause requests 0"
  "main-screens carousel at bob"
  "main-screens carousel at cid"
  "main-screens browsed cid"
  "main-screens load cid/default"
  "main-screens granted cid holding 150 coins"
  "main-screens bought cid, 50 coins left, selected cid")

# The carousel passed bob within the debounce: bob was never browsed or loaded.
foreach(skipped "main-screens browsed bob" "main-screens load bob")
  string(FIND "${output}" "${skipped}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "\"${skipped}\" was logged: a rider passed over was loaded; see ${WORK}/main-screens.log")
  endif()
endforeach()
string(REGEX MATCH "carousel at bob in frame ([0-9]+)" bob "${output}")
set(bob_frame ${CMAKE_MATCH_1})
string(REGEX MATCH "carousel at cid in frame ([0-9]+)" cid "${output}")
math(EXPR apart "${CMAKE_MATCH_1} - ${bob_frame}")
if(apart GREATER_EQUAL 15)
  message(FATAL_ERROR "the drag took ${apart} frames from bob to cid, not within the quarter second; see ${WORK}/main-screens.log")
endif()
message(STATUS "the menu opened its panel; the pause menu counted down and gave touch back; only cid loaded and was paid after its grant")
