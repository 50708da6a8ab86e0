# The shop's product offer, in English and German, with the offer's
# prefab, its title's text and its price missing.
set(sample_offer_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-offer -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuOffer.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_offer_arguments})
add_test(NAME render.SampleMenuShopOpensTheProductOffer
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_offer_arguments})
set_tests_properties(render.SampleMenuShopOpensTheProductOffer
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
