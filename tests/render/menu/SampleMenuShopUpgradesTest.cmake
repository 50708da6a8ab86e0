# The shop's upgrades: the game's upgrade row for the coin magnet, which
# buys a level and is selected, in English and German, with its
# icon and its title's text broken.
add_picture_test(render.SampleMenuShopUpgradeRowBuysALevelAndIsSelected
  menu/SampleMenuShopUpgrades sample-shop-upgrades LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
