# The sample game's development variant (build/game-dev): its LAN panel in
# two players, one hosting, the other finding it, joining and sending a line.
# Not made when the scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  add_test(NAME render.DevelopmentBuildPanelStartsALanSessionAcrossTwoPlayers
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
      -DRELEASE=${CMAKE_BINARY_DIR}/sample-game -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-lan -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildLanSession.cmake)
  # Its players keep to the wall clock and end on their logged lines: about ten
  # seconds on an idle machine, a minute of frames at most each.
  set_tests_properties(render.DevelopmentBuildPanelStartsALanSessionAcrossTwoPlayers
    PROPERTIES LABELS "render;game;network" TIMEOUT 300 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  orvex_stopped_player_test(NAME render.DevelopmentBuildPanelStartsALanSessionAcrossTwoPlayers
    SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildLanSession.cmake
    ARGUMENTS -DGAME=${CMAKE_BINARY_DIR}/game-dev -DRELEASE=${CMAKE_BINARY_DIR}/sample-game
              -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev
    WORK ${CMAKE_CURRENT_BINARY_DIR}/dev-lan-stopped LABELS "render;network")

  # Its panels of the social platform, the bundle plug-in, the mail hand-off,
  # the backend and the action components.
  add_picture_test(render.DevelopmentBuildPanelsReachTheServicesNothingElseCalls
    development/DevelopmentBuildServices dev-services LABELS "render;game" STARTS_PLAYER
    -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev)
  set_tests_properties(render.DevelopmentBuildPanelsReachTheServicesNothingElseCalls
    PROPERTIES TIMEOUT 120)

  # Its race from the menu, whose loading the session log records.
  add_test(NAME render.DevelopmentBuildRaceWritesItsSessionLogOnceLoaded
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
      -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-race
      -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildRace.cmake)
  set_tests_properties(render.DevelopmentBuildRaceWritesItsSessionLogOnceLoaded
    PROPERTIES LABELS "render;game" TIMEOUT 120 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
endif()
