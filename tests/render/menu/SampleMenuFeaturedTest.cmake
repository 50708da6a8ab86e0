# The featured screen's pages: the game's page navigator switching the
# strip's caption and tip and going back, in English and German.
set(sample_featured_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-featured -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuFeatured.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_featured_arguments})
add_test(NAME render.SampleMenuFeaturedScreenSwitchesItsPagesAndGoesBack
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_featured_arguments})
set_tests_properties(render.SampleMenuFeaturedScreenSwitchesItsPagesAndGoesBack
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
