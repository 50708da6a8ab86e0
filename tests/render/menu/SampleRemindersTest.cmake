# The whole game's two local reminders while it is in the background.
add_test(NAME render.SampleGameInTheBackgroundLeavesItsTwoRemindersInTheSchedule
  COMMAND ${CMAKE_COMMAND} -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
          -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-reminders -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleReminders.cmake)
set_tests_properties(render.SampleGameInTheBackgroundLeavesItsTwoRemindersInTheSchedule
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
