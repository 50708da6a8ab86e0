# The whole game's timed rewards: read from the mission table into the
# manager the start-up scene keeps, and saved.
add_test(NAME render.SampleGameKeepsTheMissionTablesTimedRewardAndSavesIt
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-timed-rewards -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleTimedRewards.cmake)
set_tests_properties(render.SampleGameKeepsTheMissionTablesTimedRewardAndSavesIt
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
