# The sample game's development variant (build/game-dev): its video-recording
# panel shown from the developer list, with the viewer component beside it.
# Not made when the scripts are built without the developer panels.
get_property(game_dev_folder GLOBAL PROPERTY ORVEX_GAME_DEV_FOLDER)
if(game_dev_folder)
  set(dev_video_viewer_arguments -DPLAYER=$<TARGET_FILE:orvex-player> -DGAME=${CMAKE_BINARY_DIR}/game-dev
    -DINPUTS=${PROJECT_SOURCE_DIR}/content/dev -DCOMPARE=$<TARGET_FILE:orvex-imagecompare>
    -DREFERENCES=${CMAKE_CURRENT_SOURCE_DIR}/development -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dev-video-viewer
    -P ${CMAKE_CURRENT_SOURCE_DIR}/development/DevelopmentBuildVideoViewer.cmake)
  add_test(NAME render.DevelopmentBuildVideoPanelOpensTheRecordersViewerAsItShows
    COMMAND ${CMAKE_COMMAND} -DMODE=compare ${dev_video_viewer_arguments})
  set_tests_properties(render.DevelopmentBuildVideoPanelOpensTheRecordersViewerAsItShows
    PROPERTIES LABELS "render;game" TIMEOUT 120 ${ORVEX_SCRIPT_RUNTIME_TEST_PROPERTIES})
endif()
