# The smaller race start: the game's RaceStartPanel for a content definition,
# its portrait and its start accepting it, its shop button opening the
# shop, in English and German; and with the portrait's picture missing.
set(sample_race_start_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-race-start -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuRaceStart.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_race_start_arguments})
add_test(NAME render.SampleMenuRaceStartAcceptsItsDefinitionsStart
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_race_start_arguments})
set_tests_properties(render.SampleMenuRaceStartAcceptsItsDefinitionsStart
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
