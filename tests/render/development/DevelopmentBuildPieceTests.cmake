# The sample game's development variant (build/game-dev): its test set-ups,
# the toggle test's panel shown from the developer list. Not made when the
# scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  set(dev_pieces_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
    -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/development -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-test-pieces
    -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildTestPieces.cmake)
  add_test(NAME render.DevelopmentBuildTogglePanelTogglesItsObjectAndPlaysItsParticles
    COMMAND ${CMAKE_COMMAND} -DMODE=compare ${dev_pieces_arguments})
  set_tests_properties(render.DevelopmentBuildTogglePanelTogglesItsObjectAndPlaysItsParticles
    PROPERTIES LABELS "render;game" TIMEOUT 120 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${dev_pieces_arguments})
endif()
