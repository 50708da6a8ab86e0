# The race's start from the menu: covered in the screen fader's dark
# colour, no pure black frame, then uncovered.
add_picture_test(render.SampleGameRaceStartIsCoveredInTheFadersColourNeverBlack
  menu/SampleGameRaceCover sample-game-race-cover LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
