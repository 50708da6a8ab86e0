# The settings screen from the options' title, in English and German, with
# the screen's prefab, its title's text and the connection-failed text
# broken.
set(sample_settings_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-visit-settings -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuVisitSettings.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_settings_arguments})
add_test(NAME render.SampleMenuVisitAsksBeforeTheSettingsLinkAndReset
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_settings_arguments})
set_tests_properties(render.SampleMenuVisitAsksBeforeTheSettingsLinkAndReset
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
