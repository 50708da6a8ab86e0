# The rider choice after a race with the last trial token: the game's
# RiderChoicePanel from the results, its keep opening the rider popup, in
# English and German.
set(sample_rider_choice_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs
  -DCOMPARE=$<TARGET_FILE:orvex-imagecompare> -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/menu
  -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sample-rider-choice -P ${CMAKE_CURRENT_SOURCE_DIR}/menu/SampleMenuRiderChoice.cmake)
list(APPEND sample_level_refresh_commands COMMAND ${CMAKE_COMMAND} -DMODE=refresh ${sample_rider_choice_arguments})
add_test(NAME render.SampleMenuRiderChoiceOffersTheRiderWhoseTrialEnded
  COMMAND ${CMAKE_COMMAND} -DMODE=compare ${sample_rider_choice_arguments})
set_tests_properties(render.SampleMenuRiderChoiceOffersTheRiderWhoseTrialEnded
  PROPERTIES LABELS "render;game" ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
