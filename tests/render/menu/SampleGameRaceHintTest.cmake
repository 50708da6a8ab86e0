# The whole game's race with a hint, in English and German, and with the
# hint's template missing.
add_picture_test(render.SampleGameRaceShowsItsContentsHint
  menu/SampleGameRaceHint sample-game-race-hint LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
