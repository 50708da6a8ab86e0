# The shop's promotion: the game's shop item panel for a rider, whose button
# opens the rider screen at it, in English and German, with its picture and
# a text broken.
set(sample_shop_item_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-shop-item -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuShopItem.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_shop_item_arguments})
add_test(NAME render.SampleMenuShopPromotionOpensTheRiderScreenAtItsRider
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_shop_item_arguments})
set_tests_properties(render.SampleMenuShopPromotionOpensTheRiderScreenAtItsRider
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
