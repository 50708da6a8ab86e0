# The shop's promotion: the game's shop item panel for a rider, whose button
# opens the rider screen at it, in English and German, with its picture and
# a text broken.
add_picture_test(render.SampleMenuShopPromotionOpensTheRiderScreenAtItsRider
  menu/SampleMenuShopItem sample-shop-item LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
