# The item info's tabs: the game's tab bar opening the new races, the
# rider's perks and the rider information in place of each other, in
# English and German.
add_picture_test(render.SampleMenuTabsOpenTheNewRacesPerksAndRiderInformation
  menu/SampleMenuTabs sample-tabs LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
