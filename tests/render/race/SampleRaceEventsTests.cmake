# The race's timed events, its anchored box and its overlay; included by
# this folder's CMakeLists.txt.
# The sample race's timed events: the shipped document read into the
# catalogue and its events listed; a damaged copy named in one error; a
# picture of the computer racers' abilities at the release.
set(sample_race_events_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/SampleRaceInput.txt
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/race
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-race-events -P ${CMAKE_CURRENT_SOURCE_DIR}/race/SampleRaceEvents.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_race_events_arguments})
add_test(NAME render.SampleRaceReadsAndListsItsTimedEvents
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_race_events_arguments})
set_tests_properties(render.SampleRaceReadsAndListsItsTimedEvents
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})

# The sample race's anchored box: the player rides into the spot's lane, the
# power-up manager's box appears ahead and the player takes it; a picture.
set(sample_anchored_box_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/anchored-box.txt
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/race
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-race-anchored-box -P ${CMAKE_CURRENT_SOURCE_DIR}/race/SampleRaceEventsAnchoredBox.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_anchored_box_arguments})
add_test(NAME render.SampleRaceDropsAnAnchoredBoxThePlayerTakes
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_anchored_box_arguments})
set_tests_properties(render.SampleRaceDropsAnAnchoredBoxThePlayerTakes
  PROPERTIES LABELS render ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
