# Builds the track scene and its track bundle with the data builder and runs
# it in the headless player: the segment spawner places pieces from the
# bundle by its sequence table, the racer spawner makes the player's racer
# from the bundle's racer prefab, and the racer follows the lanes across the
# pieces while old pieces are pooled and placed again.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P TrackScene.cmake
set(DESCRIPTION ${SOURCE}/TrackScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll ${SOURCE}/TrackBundle.description ${WORK}/bundle
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the track bundle was not built (${result}):\n${output}")
endif()
execute_process(
  COMMAND ${BUILDER} bundle ${WORK}/Data/track.bundle ${WORK}/bundle CAB-track
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the track bundle was not packed (${result}):\n${output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 400 --fixed-step 0.05 --size 64x64 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/track-scene.log "${output}")
expect_run_ended_well("the track scene" "${result}" "${output}" ${WORK}/track-scene.log)

function(expect pattern)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "the log lacks '${pattern}'; see ${WORK}/track-scene.log")
  endif()
endfunction()

# The table reads Straight, Straight, Ghost, Bend, then loops: the missing
# Ghost is reported once and skipped, so the prefill of three places two.
expect("track-scene placed Straight@0,0 Straight@0,30\n")
string(REGEX MATCHALL "no prefab named Ghost" missing "${output}")
list(LENGTH missing times)
if(NOT times EQUAL 1)
  message(FATAL_ERROR "the missing piece was reported ${times} times; see ${WORK}/track-scene.log")
endif()
expect("track-scene opponents 2 asleep True")
expect("track-scene racer Racer_Player tagged Player")
# The racer enters the pieces in placement order: straight on to the bend,
# then turned 20 degrees by the bend's socket.
expect("track-scene entered Straight@0,0\n.*entered Straight@0,30\n.*entered Bend@0,60\n.*entered Straight@0,90\n.*entered Straight@10,118\n")
if(output MATCHES "out of order")
  message(FATAL_ERROR "the racer left the placement order; see ${WORK}/track-scene.log")
endif()
expect("track-scene done, reused [1-9][0-9]*, live 4, pooled Bend [0-9], Straight [0-9], counted [0-9]+")
if(output MATCHES "Exception")
  message(FATAL_ERROR "a script raised; see ${WORK}/track-scene.log")
endif()
string(REGEX MATCHALL "track-scene [^\n]*" lines "${output}")
string(JOIN "\n" lines ${lines})
message(STATUS "${lines}")
