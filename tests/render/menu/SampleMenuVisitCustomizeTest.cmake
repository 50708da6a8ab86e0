# The customize screen from the rider screen, in English and German, with
# the screen's prefab, its title's and its button's texts and the rider's
# pose broken.
add_picture_test(render.SampleMenuVisitStandsTheSavedRiderAndBoardOnTheCustomizeScreen
  menu/SampleMenuVisitCustomize sample-visit-customize LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
