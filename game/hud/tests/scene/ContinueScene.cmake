# Builds the continue scene with the data builder and runs it in the headless
# player: the racer is knocked out by the obstacle, the continue panel opens
# over the paused race with the continue price, a scripted tap on the pay
# button spends that price once from the saved balance and the race resumes.
# Frame 100 (the panel) and the last frame (the race running again) match
# their reference pictures (MODE=compare), or become the new references
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P ContinueScene.cmake
set(frames 180)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/ContinueScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(panel_shot ${WORK}/continue-panel.png)
set(resumed_shot ${WORK}/continue-resumed.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/input.txt --screenshot 100:${panel_shot} --screenshot ${frames}:${resumed_shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/continue-scene.log "${output}")
expect_run_ended_well("the continue scene" "${result}" "${output}" ${WORK}/continue-scene.log)

# Each step once, in this order: knocked out with the full balance, the
# panel at the catalogue's price, paid once, resumed.
scene_expect_once_in_order("${output}" ${WORK}/continue-scene.log
  "continue-scene knocked out frame [0-9]+ balance 20"
  "continue-scene panel open price 5"
  "continue-scene paid frame [0-9]+ balance 15"
  "continue-scene resumed")

# The second tap finds no panel: the balance stays at one price spent, and
# the racer has driven on past the obstacle.
string(REGEX MATCHALL "continue-scene frame [0-9]+ z [0-9.]+ balance [0-9]+" records "${output}")
list(GET records -1 last)
string(REGEX REPLACE "continue-scene frame [0-9]+ z ([0-9.]+) balance ([0-9]+)" "\\1;\\2" fields "${last}")
list(GET fields 0 z)
list(GET fields 1 balance)
if(NOT balance EQUAL 15)
  message(FATAL_ERROR "the run ended with the balance ${balance}, not 15; see ${WORK}/continue-scene.log")
endif()
if(NOT z GREATER 6)
  message(FATAL_ERROR "the racer stopped at z ${z}, short of the obstacle's place; see ${WORK}/continue-scene.log")
endif()
message(STATUS "paid once, balance ${balance}, the racer at z ${z}")

scene_reference(${panel_shot} ${SOURCE}/continue-panel.png)
scene_reference(${resumed_shot} ${SOURCE}/continue-resumed.png)
