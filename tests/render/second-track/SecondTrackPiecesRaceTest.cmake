# The second track's chase piece and the small pieces beside it, raced on
# the track on its own; included by tests/render/CMakeLists.txt.
add_picture_test(render.SecondTrackPiecesActInTheChaseSection second-track/SecondTrackPiecesRace second-track-pieces
  -DPLAYER=$<TARGET_FILE:orvex-player> -DTRACK=${CMAKE_BINARY_DIR}/track2)

# The second track's looping sparkler, loose cart, camera nudges and mirror
# gate, with a pause, raced on the track on its own.
add_test(NAME render.SecondTrackCompanionsActThroughAPausedRace
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DTRACK=${CMAKE_BINARY_DIR}/track2
    -DINPUT=${PROJECT_SOURCE_DIR}/content/track2/play-ridge-pause.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-pause -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackPauseRace.cmake)
set_tests_properties(render.SecondTrackCompanionsActThroughAPausedRace
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The second track on its own raced again from its pause menu.
add_test(NAME render.SecondTrackAloneRacesAgainFromThePauseMenu
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DTRACK=${CMAKE_BINARY_DIR}/track2
    -DINPUT=${PROJECT_SOURCE_DIR}/content/track2/play-ridge-again.txt -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-again -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackAgainAlone.cmake)
set_tests_properties(render.SecondTrackAloneRacesAgainFromThePauseMenu
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
