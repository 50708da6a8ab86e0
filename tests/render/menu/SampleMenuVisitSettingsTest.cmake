# The settings screen from the options' title, in English and German, with
# the screen's prefab, its title's text and the connection-failed text
# broken.
add_picture_test(render.SampleMenuVisitAsksBeforeTheSettingsLinkAndReset
  menu/SampleMenuVisitSettings sample-visit-settings LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
