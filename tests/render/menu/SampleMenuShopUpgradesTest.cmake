# The shop's upgrades: the game's upgrade row for the coin magnet, which
# buys a level and a unit and is selected, in English and German, with its
# icon and its title's text broken.
set(sample_shop_upgrades_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-shop-upgrades -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuShopUpgrades.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_shop_upgrades_arguments})
add_test(NAME render.SampleMenuShopUpgradeRowBuysALevelAndAUnitAndIsSelected
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_shop_upgrades_arguments})
set_tests_properties(render.SampleMenuShopUpgradeRowBuysALevelAndAUnitAndIsSelected
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
