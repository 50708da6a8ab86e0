# Builds the development scene with the data builder and runs it in the
# headless player on a 1024 x 768 screen with scripted taps and a key: the
# selection starts at the first option and changes only on the tapped one,
# the space key drops the crate one unit ahead of the camera, the web view
# opens at (50, 50) sized 924 x 668 and closes, and the error marker logs
# its object's name once.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P DevScene.cmake
set(DESCRIPTION ${SOURCE}/DevScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 120 --fixed-step 0.05 --size 1024x768 --input ${SOURCE}/input.txt ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/dev-scene.log "${output}")
expect_run_ended_well("the development scene" "${result}" "${output}" ${WORK}/dev-scene.log)
set(log "see ${WORK}/dev-scene.log")

function(expect pattern what)
  string(REGEX MATCHALL "${pattern}" found "${output}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${what}: found ${count} times, not once; ${log}")
  endif()
endfunction()

expect("dev-scene selection starts at straight" "the selection's first option")
expect("dev-scene selection [a-z_]+ at frame" "a change of the selection")
expect("dev-scene selection ramp at frame 2[0-9]" "the tapped option selected")
expect("dev-scene spawned at 0.0 1.0 -9.0" "the crate one unit ahead of the camera")
expect("dev-scene web view at 50 50 size 924 668 on 1024x768" "the web view's rectangle")
expect("dev-scene web view closed" "the web view closed")
expect("Stray marker carries an error marker" "the error marker's line")
string(REGEX MATCHALL "dev-scene [^\n]*" lines "${output}")
string(JOIN "\n" summary ${lines})
message(STATUS "${summary}")
