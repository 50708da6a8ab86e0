# The selected item's levels: the game's variant switcher, stat bar and
# level panel, and its two carousel fillers with their cards, in English
# and German, with a rider without a category and a board the tables lack.
set(sample_shop_levels_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-shop-levels -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuShopLevels.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_shop_levels_arguments})
add_test(NAME render.SampleMenuShopLevelsShowTheRidersCategoryAndTheLetterCards
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_shop_levels_arguments})
set_tests_properties(render.SampleMenuShopLevelsShowTheRidersCategoryAndTheLetterCards
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
