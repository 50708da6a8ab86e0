# The second track's chase piece and the small pieces beside it, raced on
# the track on its own; included by this folder's CMakeLists.txt.
set(second_track_pieces_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DTRACK=${CMAKE_BINARY_DIR}/track2
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/second-track
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-pieces -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackPiecesRace.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${second_track_pieces_arguments})
add_test(NAME render.SecondTrackPiecesActInTheChaseSection
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${second_track_pieces_arguments})
set_tests_properties(render.SecondTrackPiecesActInTheChaseSection
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The second track's looping sparkler, loose cart, camera nudges and mirror
# gate, with a pause, raced on the track on its own.
add_test(NAME render.SecondTrackCompanionsActThroughAPausedRace
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DTRACK=${CMAKE_BINARY_DIR}/track2
    -DINPUT=${PROJECT_SOURCE_DIR}/content/track2/play-ridge-pause.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-pause -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackPauseRace.cmake)
set_tests_properties(render.SecondTrackCompanionsActThroughAPausedRace
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
