# The races as a strip longer than its view, dragged and pressed, in English
# and German.
add_picture_test(render.SampleMenuRaceListDragAndPress
  menu/SampleMenuRaceList sample-race-list LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
