# The links' help: the game's information popups opened from the links, in
# English and German, with its prefab and a text broken.
add_picture_test(render.SampleMenuWidgetsOpenTheGamesInformationPopups
  menu/SampleMenuWidgets sample-widgets LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
