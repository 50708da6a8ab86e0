# The sample game's development variant (build/game-dev): its peer-to-peer
# Wi-Fi panel in two players, one advertising, the other browsing, finding
# it, connecting and sending a line; its developer list's taps, and those on
# a panel's box, gaps and text, kept from the menu beneath. Not made when the
# scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  add_picture_test(render.DevelopmentBuildPanelConnectsTwoPlayersOverPeerToPeerWifi
    development/DevelopmentBuildWifiSession dev-wifi LABELS "render;game;network" STARTS_PLAYER
    -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev)
  # Its players keep to the wall clock and end on their logged lines: about ten
  # seconds on an idle machine, a minute of frames at most each.
  set_tests_properties(render.DevelopmentBuildPanelConnectsTwoPlayersOverPeerToPeerWifi
    PROPERTIES TIMEOUT 300)
  add_test(NAME render.DevelopmentBuildPanelTapsNeverReachTheMenuBeneath
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
      -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-panel-taps
      -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildPanelTaps.cmake)
  set_tests_properties(render.DevelopmentBuildPanelTapsNeverReachTheMenuBeneath
    PROPERTIES LABELS "render;game" TIMEOUT 120 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
  add_test(NAME render.DevelopmentBuildPanelBoxesGapsAndTextsKeepTheirTapsFromTheMenuBeneath
    COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
      -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-panel-boxes
      -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildPanelBoxes.cmake)
  set_tests_properties(render.DevelopmentBuildPanelBoxesGapsAndTextsKeepTheirTapsFromTheMenuBeneath
    PROPERTIES LABELS "render;game" TIMEOUT 120 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
endif()
