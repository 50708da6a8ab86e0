# The development build's test set-ups, in one headless player of
# build/game-dev: the toggle test's panel, shown from the developer list,
# toggles its object on and off and plays its particles, each press logged;
# the camera spawn test and the markers stand in the start scene, and none
# of them adds a warning or an error (a class the scene cannot make is
# warned of as a missing script). The panel's picture matches its
# reference (MODE=compare) or becomes it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P DevelopmentBuildTestPieces.cmake
set(tolerance 8)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DevelopmentRun.cmake)
run_development_player("the development build's test pieces"
  OPTIONS --frames 120 --size 640x480 --input ${INPUTS}/test-pieces.txt --screenshot 90:${WORK}/toggle.png)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Toggle test\n"
  "Toggle test: Toggle test object shown\n"
  "Toggle test: playing the particles of Toggle test particles\n"
  "Toggle test: Toggle test object hidden\n")
expect_development_build_complaints("${log}" ${WORK}/player.log)
check_picture(${WORK}/toggle.png ${REFERENCES}/development-build-toggle-test.png)
