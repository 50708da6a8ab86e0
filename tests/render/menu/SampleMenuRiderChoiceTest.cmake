# The rider choice after a race with the last trial token: the game's
# RiderChoicePanel from the results, its keep opening the rider popup, in
# English and German.
add_picture_test(render.SampleMenuRiderChoiceOffersTheRiderWhoseTrialEnded
  menu/SampleMenuRiderChoice sample-rider-choice LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
