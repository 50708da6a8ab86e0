# The links' help: the game's information popups opened from the links, in
# English and German, with its prefab and a text broken.
set(sample_widgets_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-widgets -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuWidgets.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_widgets_arguments})
add_test(NAME render.SampleMenuWidgetsOpenTheGamesInformationPopups
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_widgets_arguments})
set_tests_properties(render.SampleMenuWidgetsOpenTheGamesInformationPopups
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
