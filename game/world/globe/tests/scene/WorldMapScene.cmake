# Builds the world-map scene and three one-face world bundles with the data
# builder, puts the bundles in the streaming assets and runs the scene in the
# headless player with a scripted drag. The drag must turn the globe to the
# second world, the fog at that world's face centre must be its preset, and
# the last frame matches the reference picture (MODE=compare), or becomes the
# new reference (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DBUNDLER=<orvex-databuilder> -DMANAGED=<folder of the game's assemblies>
#         -DENGINE_DATA=<player Data folder> -DCOMPARE=<orvex-imagecompare>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P WorldMapScene.cmake
set(frames 230)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/WorldMapScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/SceneRun.cmake)

# The world bundles: built as serialized files, then packed one per world.
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll
          ${SOURCE}/WorldBundles.description ${WORK}/bundle-files
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build the world bundles (${result}):\n${output}")
endif()
file(MAKE_DIRECTORY ${WORK}/Data/Raw)
foreach(world 0 1 2)
  execute_process(
    COMMAND ${BUNDLER} bundle ${WORK}/Data/Raw/world${world} ${WORK}/bundle-files CAB-world${world}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the bundle of world ${world} was not written (${result}):\n${output}")
  endif()
endforeach()

set(shot ${WORK}/world-map.png)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/drag.txt --screenshot ${frames}:${shot} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/world-map.log "${output}")
expect_run_ended_well("the world-map scene" "${result}" "${output}" ${WORK}/world-map.log)

string(REGEX MATCH "world-map centre front [0-9]+ fog [0-9. ]+" centre "${output}")
if(NOT centre STREQUAL "world-map centre front 1 fog 0.20 0.90 0.20")
  message(FATAL_ERROR "the globe ended at \"${centre}\", not at the second world with its fog; see ${WORK}/world-map.log")
endif()
message(STATUS "${centre}")

scene_reference(${shot} ${SOURCE}/world-map.png)
