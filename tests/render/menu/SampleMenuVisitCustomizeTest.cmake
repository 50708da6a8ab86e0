# The customize screen from the rider screen, in English and German, with
# the screen's prefab, its title's and its button's texts and the rider's
# pose broken.
set(sample_customize_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-visit-customize -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuVisitCustomize.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_customize_arguments})
add_test(NAME render.SampleMenuVisitStandsTheSavedRiderAndBoardOnTheCustomizeScreen
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_customize_arguments})
set_tests_properties(render.SampleMenuVisitStandsTheSavedRiderAndBoardOnTheCustomizeScreen
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
