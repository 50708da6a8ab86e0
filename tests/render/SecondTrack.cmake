# The touch steering, the second track and its duel; included by this
# folder's CMakeLists.txt.
set(touch_steering_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/touch-race.txt
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/second-track-touch -P ${CMAKE_CURRENT_SOURCE_DIR}/SecondTrackTouchSteering.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${touch_steering_arguments})
add_test(NAME render.SampleRaceSteersByMouseSwipesAndSteeringButtons
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${touch_steering_arguments})
set_tests_properties(render.SampleRaceSteersByMouseSwipesAndSteeringButtons
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
