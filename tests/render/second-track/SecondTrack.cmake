# The touch steering, the second track and its duel; included by this
# folder's CMakeLists.txt.
set(touch_steering_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/touch-race.txt
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/second-track
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-touch -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackTouchSteering.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${touch_steering_arguments})
add_test(NAME render.SampleRaceSteersByMouseSwipesAndSteeringButtons
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${touch_steering_arguments})
set_tests_properties(render.SampleRaceSteersByMouseSwipesAndSteeringButtons
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The second track: from the world map to its results on the road the
# world-section manager lays, a picture of its start; its sections' bundle
# without a piece (the road has no gap, the race finishes) and damaged, and
# the whole game with it cut off (back to the menu with a message).
set(second_track_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DGAME=${CMAKE_BINARY_DIR}/sample-game -DTRACK=${CMAKE_BINARY_DIR}/track2 -DSOURCES=${PROJECT_SOURCE_DIR}/content/track2
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/second-track
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track -P ${CMAKE_CURRENT_SOURCE_DIR}/second-track/SecondTrackRace.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${second_track_arguments})
add_test(NAME render.SecondTrackIsLaidByTheWorldSectionManagerAndRacedFromTheMap
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${second_track_arguments})
set_tests_properties(render.SecondTrackIsLaidByTheWorldSectionManagerAndRacedFromTheMap
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
