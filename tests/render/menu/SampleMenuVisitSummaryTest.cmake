# The missions at a glance and the analytics component's hold, in English
# and German, with the summary's prefab, its title's text and the held
# sibling broken.
set(sample_summary_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-visit-summary -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuVisitSummary.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_summary_arguments})
add_test(NAME render.SampleMenuVisitShowsTheMissionsAtAGlance
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_summary_arguments})
set_tests_properties(render.SampleMenuVisitShowsTheMissionsAtAGlance
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
