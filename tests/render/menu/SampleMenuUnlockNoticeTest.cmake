# An unlock notice after a completed mission, in English and German, with
# its prefab and its picture broken.
set(sample_unlock_notice_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-unlock-notice -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuUnlockNotice.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_unlock_notice_arguments})
add_test(NAME render.SampleMenuUnlockNoticeFollowsACompletedMission
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_unlock_notice_arguments})
set_tests_properties(render.SampleMenuUnlockNoticeFollowsACompletedMission
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
