# The shop's cards: the game's definition card of the selected rider and
# its upgrade card of the board, filled from the game data tables behind
# their sequences, in English and German, with a board the tables lack.
set(sample_shop_cards_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-shop-cards -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuShopCards.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_shop_cards_arguments})
add_test(NAME render.SampleMenuShopCardsAreFilledFromTheGameDataBehindTheirSequences
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_shop_cards_arguments})
set_tests_properties(render.SampleMenuShopCardsAreFilledFromTheGameDataBehindTheirSequences
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
