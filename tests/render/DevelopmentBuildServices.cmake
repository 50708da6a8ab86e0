# The development build's panels of the services nothing in the game calls,
# in one headless player of build/game-dev: the engine's social platform
# signs the local user in from its button, the bundle plug-in's download
# answers (fetched, or refused where no local cloud listens), and the
# backend panel is drawn by the engine's GUI. The pictures stay in WORK to
# look at.
#   cmake -DPLAYER=<orvex-player> -DGAME=<build/game-dev> -DINPUTS=<content/dev>
#         -DWORK=<scratch folder> -P DevelopmentBuildServices.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 160 --size 640x480 --input ${INPUTS}/services.txt
          --screenshot 90:${WORK}/services.png --screenshot 150:${WORK}/backend.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(WRITE ${WORK}/player.log "${log}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player ended with ${result}; see ${WORK}/player.log")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)
expect_once_in_order("${log}" ${WORK}/player.log
  "Developer panels: showing Platform services"
  "SocialPlatformBridge: signing in"
  "SocialPlatformBridge: signed in"
  "Bundle test: downloading https://127.0.0.1:47443/api/bundles/characters/rider_a.bundle"
  "Bundle test: https://127.0.0.1:47443/api/bundles/characters/rider_a.bundle (failed|downloaded)"
  "Developer panels: showing Backend")
