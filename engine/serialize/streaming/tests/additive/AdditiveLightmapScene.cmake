# The headless player on a build of two levels: the first adds the second
# with Application.LoadLevelAdditive, and the added quad must be lit by the
# lightmap it was baked into (white on the dark ground of the camera), which
# only holds when the added level's lightmaps join the scene's.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-databuilder> -DCOMPARE=<orvex-imagecompare>
#         -DENGINE_DATA=<player Data folder> -DSCRIPTS=<AdditiveSceneScripts.dll>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P AdditiveLightmapScene.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../../../tests/support/RunLog.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/Data/Managed)
file(COPY ${ENGINE_DATA}/Managed/OrvexEngine.dll ${SCRIPTS} DESTINATION ${WORK}/Data/Managed)
file(COPY "${ENGINE_DATA}/orvex default resources" DESTINATION ${WORK}/Data)
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data AdditiveSceneScripts.dll ${SOURCE}/AdditiveLightmapScene.description
          ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build the scene (${result}):\n${output}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 6 --size 64x48 --screenshot 5:${WORK}/added.png ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log TIMEOUT 60)
file(WRITE ${WORK}/player.log "${log}")
expect_run_ended_well("the additive scene" "${result}" "${log}" ${WORK}/player.log)
string(FIND "${log}" "additive-scene adding level 1" at)
if(at LESS 0)
  message(FATAL_ERROR "the first level did not add the second:\n${log}")
endif()
# Every log entry ends in its "(Filename: ...)" mark: the script's line is the only one.
string(REGEX MATCHALL "\\(Filename: [^\n]*" entries "${log}")
list(LENGTH entries count)
string(FIND "${log}" "Exception" exception)
if(NOT count EQUAL 1 OR NOT exception LESS 0)
  message(FATAL_ERROR "the run logged more than the script's line:\n${log}")
endif()

# The quad fills the middle of the picture; the corner shows the camera's dark ground.
execute_process(
  COMMAND ${COMPARE} --darker 0,0,8,8:28,20,8,8:150 ${WORK}/added.png
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the added quad is not lit by its own lightmap:\n${output}")
endif()
message(STATUS "the added level's quad is lit by its lightmap: ${output}")
