# Runs the development build's player headless and offline on GAME (PLAYER
# and WORK from the calling script), its data home in WORK/home; ENV:
# further `cmake -E env` options, OPTIONS: the player's. The output goes to
# WORK/player.log and to `log` in the caller's scope. The save has the
# tutorial done, so the menu shows every button the inputs tap. A run that did not end
# with 0, or stopped before its end, fails the test, naming what ran.
# Needs RunLog.cmake.
function(run_development_player what)
  cmake_parse_arguments(PARSE_ARGV 1 dev "" "" "ENV;OPTIONS")
  seed_finished_tutorial(${WORK}/home)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home ${dev_ENV}
            ${PLAYER} --headless --offline ${dev_OPTIONS} ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
  file(WRITE ${WORK}/player.log "${log}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the player ended with ${result}; see ${WORK}/player.log")
  endif()
  expect_run_reached_its_end("${what}" "${log}" ${WORK}/player.log)
  set(log "${log}" PARENT_SCOPE)
endfunction()
