# The item info's tabs: the game's tab bar opening the new races, the
# rider's perks and the rider information in place of each other, in
# English and German.
set(sample_tabs_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-tabs -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuTabs.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_tabs_arguments})
add_test(NAME render.SampleMenuTabsOpenTheNewRacesPerksAndRiderInformation
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_tabs_arguments})
set_tests_properties(render.SampleMenuTabsOpenTheNewRacesPerksAndRiderInformation
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
