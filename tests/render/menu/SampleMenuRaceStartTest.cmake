# The smaller race start: the game's RaceStartPanel for a content definition,
# its portrait and its start accepting it, its shop button opening the
# shop, in English and German; and with the portrait's picture missing.
add_picture_test(render.SampleMenuRaceStartAcceptsItsDefinitionsStart
  menu/SampleMenuRaceStart sample-race-start LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
