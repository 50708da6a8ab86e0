# Builds the race-flow scene with the data builder and runs it in the
# headless player: the player's racer runs into the start gate, which stages
# the race, lines up the player and two opponents and releases them; the
# finish line ends the race and the podium shows. The run must stage and
# release the race once, end it at the finish line, and stand the winner (the
# first racer over the line) on spot 0, each racer in its own colour. The
# last frame matches the reference picture (MODE=compare), or becomes the
# new reference (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P RaceFlowScene.cmake
set(frames 240)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/RaceFlowScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

set(shot ${WORK}/race-flow.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --screenshot ${frames}:${shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/race-flow.log "${output}")
expect_run_ended_well("the race-flow scene" "${result}" "${output}" ${WORK}/race-flow.log)

foreach(step RaceStaging RacersReleased)
  string(REGEX MATCHALL "race-flow ${step} frame" seen "${output}")
  list(LENGTH seen count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the race-flow scene sent ${step} ${count} times, not once; see ${WORK}/race-flow.log")
  endif()
endforeach()

# "race-flow finish first Player" or "race-flow finish placed N A,B,Player".
string(REGEX MATCHALL "race-flow finish [a-z]+ [^\n]*" finishes "${output}")
list(LENGTH finishes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the race ended ${count} times, not once; see ${WORK}/race-flow.log")
endif()
string(REGEX REPLACE "race-flow finish (first|placed [0-9]+) ([^,\n]+).*" "\\2" winner "${finishes}")
string(REGEX MATCH "race-flow spot 0 [^\n]+" spot "${output}")
string(REPLACE "race-flow spot 0 " "" spot "${spot}")
if(NOT spot STREQUAL winner)
  message(FATAL_ERROR "the podium shows \"${spot}\" on spot 0, not the winner \"${winner}\"; see ${WORK}/race-flow.log")
endif()
message(STATUS "${finishes}; spot 0: ${spot}")

scene_reference(${shot} ${SOURCE}/race-flow.png)
