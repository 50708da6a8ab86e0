# The sample game's development variant (build/game-dev): its video-recording
# panel shown from the developer list, with the viewer component beside it.
# Not made when the scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  add_picture_test(render.DevelopmentBuildVideoPanelOpensTheRecordersViewerAsItShows
    development/DevelopmentBuildVideoViewer dev-video-viewer LABELS "render;game" STARTS_PLAYER
    -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev)
  set_tests_properties(render.DevelopmentBuildVideoPanelOpensTheRecordersViewerAsItShows PROPERTIES TIMEOUT 120)
endif()
