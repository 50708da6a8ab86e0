# The development variant's race from the menu, in one headless player of
# build/game-dev: the race's loading starts the race scene's session log,
# which the development build records, and the loaded race writes it to the
# log before the race starts. The build's one error by design is its
# marker's, its one warning the start-up's end; the race adds neither.
#   cmake -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/menu/inputs> -DWORK=<scratch folder>
#         -P DevelopmentBuildRace.cmake
file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# play-race.txt races from the menu of a save with the tutorial done.
seed_finished_tutorial(${WORK}/home)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --offline --frames 700 --size 320x240 --input ${INPUTS}/play-race.txt ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/player.log "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player ended with ${result}; see ${WORK}/player.log")
endif()
expect_run_reached_its_end("the development build's race" "${output}" ${WORK}/player.log)
expect_once_in_order("${output}" ${WORK}/player.log
  "sample-game menu shown in frame"
  "\nSession log\nloading\nOrvexEngine.Debug:Internal_Log"
  "RaceSession: race started")
expect_no_complaints_but("the development build's race"
  "Development build carries an error marker|start-up: loading complete" ${WORK}/player.log)
