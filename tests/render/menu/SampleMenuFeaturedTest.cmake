# The featured screen's pages: the game's page navigator switching the
# strip's caption and tip and going back, in English and German.
add_picture_test(render.SampleMenuFeaturedScreenSwitchesItsPagesAndGoesBack
  menu/SampleMenuFeatured sample-featured LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
