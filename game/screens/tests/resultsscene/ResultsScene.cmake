# Builds the results scene with the data builder and runs it in the headless
# player: a race ends and asks for the results screen, which reveals its
# rows while scripted taps press the retry button twice and then the third
# button. Only the first tap acts (one
# reload, no selection), the reveal still ends, and the last frame (the
# backdrop with its two buttons) matches its reference picture
# (MODE=compare) or becomes the new reference (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P ResultsScene.cmake
set(frames 240)
set(step 0.05)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/ResultsScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(shot ${WORK}/results-screen.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/input.txt --screenshot ${frames}:${shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/results-scene.log "${output}")
expect_run_ended_well("the results scene" "${result}" "${output}" ${WORK}/results-scene.log)

scene_expect_once_in_order("${output}" ${WORK}/results-scene.log
  "results-scene screen 1 asked"
  "results-scene reward"
  "results-scene buttons retry True third True"
  "results-scene rows"
  "results-scene reload frame [0-9]+"
  "results-scene shown frame [0-9]+")
if(output MATCHES "results-scene selection")
  message(FATAL_ERROR "the third button acted after retry; see ${WORK}/results-scene.log")
endif()

scene_reference(${shot} ${SOURCE}/results-screen.png)
