# The achievements' details, expanded and collapsed by the game's slot and
# toggle visual, in English and German.
set(sample_achievement_details_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-achievement-details
  -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuAchievementDetails.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_achievement_details_arguments})
add_test(NAME render.SampleMenuAchievementDetailsExpandAndCollapse
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_achievement_details_arguments})
set_tests_properties(render.SampleMenuAchievementDetailsExpandAndCollapse
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
