# The development build's video-recording panel, in one headless player of
# build/game-dev: shown from the developer list, its object's viewer
# component asks the recorder for its viewer once, as the panel starts (the
# desktop's recorder is not enabled, so it says so), and neither adds a
# warning or an error. The panel's picture matches its reference
# (MODE=compare) or becomes it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P DevelopmentBuildVideoViewer.cmake
set(tolerance 8)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DevelopmentRun.cmake)
run_development_player("the development build's video viewer"
  OPTIONS --frames 80 --size 640x480 --input ${INPUTS}/video-viewer.txt
          --screenshot 60:${WORK}/video-recording.png)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Video recording\n"
  "VideoViewerOnStart: opening the video viewer \\(not available on this platform\\)\n")
expect_development_build_complaints("${log}" ${WORK}/player.log)
check_picture(${WORK}/video-recording.png ${REFERENCES}/development-build-video-recording.png)
