# The sample game's development variant (build/game-dev): its test set-ups,
# the toggle test's panel shown from the developer list. Not made when the
# scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  add_picture_test(render.DevelopmentBuildTogglePanelTogglesItsObjectAndPlaysItsParticles
    development/DevelopmentBuildTestPieces dev-test-pieces LABELS "render;game" STARTS_PLAYER
    -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev)
  set_tests_properties(render.DevelopmentBuildTogglePanelTogglesItsObjectAndPlaysItsParticles PROPERTIES TIMEOUT 120)
endif()
