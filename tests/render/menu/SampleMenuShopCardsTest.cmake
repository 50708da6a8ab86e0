# The shop's cards: the game's definition card of the selected rider and
# its upgrade card of the board, filled from the game data tables behind
# their sequences, in English and German, with a board the tables lack.
add_picture_test(render.SampleMenuShopCardsAreFilledFromTheGameDataBehindTheirSequences
  menu/SampleMenuShopCards sample-shop-cards LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
