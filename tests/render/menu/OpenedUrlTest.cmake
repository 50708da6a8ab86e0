# The whole game opened by other applications through URLs: each reaches the
# game's open-URL handler and the game starts on to its menu.
add_test(NAME render.SampleGameOpenedThroughURLsHandsEachToTheSocialServices
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/opened-url -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/OpenedUrl.cmake)
set_tests_properties(render.SampleGameOpenedThroughURLsHandsEachToTheSocialServices
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
