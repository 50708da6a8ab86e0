# The board's details: the game's sequence toggle opening and closing the
# board preview's details card, in English and German, with its button and
# a text broken.
set(sample_details_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-details -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuDetails.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_details_arguments})
add_test(NAME render.SampleMenuBoardDetailsOpenAndCloseByTheirToggle
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_details_arguments})
set_tests_properties(render.SampleMenuBoardDetailsOpenAndCloseByTheirToggle
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
