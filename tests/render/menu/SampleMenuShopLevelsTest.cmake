# The selected item's levels: the game's variant switcher, stat bar and
# level panel, and its two carousel fillers with their cards, in English
# and German, with a rider without a category and a board the tables lack.
add_picture_test(render.SampleMenuShopLevelsShowTheRidersCategoryAndTheLetterCards
  menu/SampleMenuShopLevels sample-shop-levels LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
