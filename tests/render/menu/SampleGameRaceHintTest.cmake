# The whole game's race with a hint, in English and German, and with the
# hint's template missing.
set(sample_game_race_hint_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-game-race-hint -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleGameRaceHint.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_game_race_hint_arguments})
add_test(NAME render.SampleGameRaceShowsItsContentsHint
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_game_race_hint_arguments})
set_tests_properties(render.SampleGameRaceShowsItsContentsHint
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
