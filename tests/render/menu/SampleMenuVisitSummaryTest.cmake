# The missions at a glance and the analytics component's hold, in English
# and German, with the summary's prefab, its title's text and the held
# sibling broken.
add_picture_test(render.SampleMenuVisitShowsTheMissionsAtAGlance
  menu/SampleMenuVisitSummary sample-visit-summary LABELS "render;game"
  -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/sample-game
  -DBUILDER=$<TARGET_FILE:orvex-content-builder>
  -DINPUTS=${PROJECT_SOURCE_DIR}/content/menu/inputs)
