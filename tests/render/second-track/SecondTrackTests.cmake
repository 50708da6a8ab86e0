# The touch steering, the second track and its duel; included by
# tests/render/CMakeLists.txt.
add_picture_test(render.SampleRaceSteersByMouseSwipesAndSteeringButtons
  second-track/SecondTrackTouchSteering second-track-touch
  -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/touch-race.txt)

# The second track: from the world map to its results on the road the
# world-section manager lays, a picture of its start; its sections' bundle
# without a piece (the road has no gap, the race finishes) and damaged, and
# the whole game with it cut off (back to the menu with a message).
add_picture_test(render.SecondTrackIsLaidByTheWorldSectionManagerAndRacedFromTheMap
  second-track/SecondTrackRace second-track
  -DPLAYER=$<TARGET_FILE:orvex-player> -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DGAME=${CMAKE_BINARY_DIR}/sample-game -DTRACK=${CMAKE_BINARY_DIR}/track2 -DSOURCES=${PROJECT_SOURCE_DIR}/content/track2)
