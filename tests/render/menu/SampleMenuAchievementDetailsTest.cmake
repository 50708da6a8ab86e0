# The achievements' details, expanded and collapsed by the game's slot and
# toggle visual, in English and German.
add_picture_test(render.SampleMenuAchievementDetailsExpandAndCollapse
  menu/SampleMenuAchievementDetails sample-achievement-details LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
