# The shop's product offer, in English and German, with the offer's
# prefab, its title's text and its price missing.
add_picture_test(render.SampleMenuShopOpensTheProductOffer menu/SampleMenuOffer sample-offer LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
