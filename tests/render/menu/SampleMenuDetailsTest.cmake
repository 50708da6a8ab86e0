# The board's details: the game's sequence toggle opening and closing the
# board preview's details card, in English and German, with its button and
# a text broken.
add_picture_test(render.SampleMenuBoardDetailsOpenAndCloseByTheirToggle
  menu/SampleMenuDetails sample-details LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
