# The race's timed events, its anchored box and its overlay; included by
# this folder's CMakeLists.txt.
# The sample race's timed events: the shipped document read into the
# catalogue and its events listed; a damaged copy named in one error; a
# picture of the computer racers' abilities at the release.
add_picture_test(render.SampleRaceReadsAndListsItsTimedEvents race/SampleRaceEvents sample-race-events
  -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/SampleRaceInput.txt)

# The sample race's anchored box: the player rides into the spot's lane, the
# power-up manager's box appears ahead and the player takes it; a picture.
add_picture_test(render.SampleRaceDropsAnAnchoredBoxThePlayerTakes
  race/SampleRaceEventsAnchoredBox sample-race-anchored-box
  -DPLAYER=$<TARGET_FILE:orvex-player> -DRACE=${CMAKE_BINARY_DIR}/race
  -DINPUT=${PROJECT_SOURCE_DIR}/content/race/anchored-box.txt)
