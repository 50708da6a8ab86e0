# Two headless players on 127.0.0.1: the data builder writes the scene, one
# player starts a server and creates the networked cube, which it moves
# after a while; the other connects. The client's frame must show the cube
# where the server's frame shows it, and not where it was first created.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-databuilder> -DCOMPARE=<orvex-imagecompare>
#         -DENGINE_DATA=<player Data folder> -DSCRIPTS=<NetworkSceneScripts.dll>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P NetworkCubeScene.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/RunLog.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/Data/Managed)
file(COPY ${ENGINE_DATA}/Managed/OrvexEngine.dll ${SCRIPTS} DESTINATION ${WORK}/Data/Managed)
file(COPY "${ENGINE_DATA}/orvex default resources" DESTINATION ${WORK}/Data)
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data NetworkSceneScripts.dll ${SOURCE}/NetworkCubeScene.description
          ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build the network scene (${result}):\n${output}")
endif()

# A port of its own for each run, so parallel runs and other programs do not meet it.
free_udp_port(port)
set(size 96x64)
# The server outlives the client's last frame; both pace their frames.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home NETWORK_SCENE_ROLE=server NETWORK_SCENE_PORT=${port}
          sh -c "exec \"$0\" \"$@\" > \"${WORK}/server.log\" 2>&1" ${PLAYER} --headless --frames 700 --size ${size}
          --screenshot 300:${WORK}/server.png ${WORK}
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home NETWORK_SCENE_ROLE=client NETWORK_SCENE_PORT=${port}
          sh -c "exec \"$0\" \"$@\" > \"${WORK}/client.log\" 2>&1" ${PLAYER} --headless --frames 320 --size ${size}
          --screenshot 2:${WORK}/client-start.png --screenshot 300:${WORK}/client.png ${WORK}
  RESULTS_VARIABLE results TIMEOUT 120)
file(READ ${WORK}/server.log server_log)
file(READ ${WORK}/client.log client_log)
if(NOT results STREQUAL "0;0")
  message(FATAL_ERROR "the players failed (${results}):\n--- server\n${server_log}\n--- client\n${client_log}")
endif()
expect_run_reached_its_end("the network scene's server" "${server_log}" ${WORK}/server.log)
expect_run_reached_its_end("the network scene's client" "${client_log}" ${WORK}/client.log)
foreach(line "network-scene client connected" "network-scene client cube at -1.5")
  string(FIND "${client_log}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the client's log lacks '${line}':\n${client_log}\n--- server\n${server_log}")
  endif()
endforeach()

execute_process(
  COMMAND ${COMPARE} --tolerance 8 --marked ${WORK}/differences.png ${WORK}/server.png ${WORK}/client.png
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the client's frame does not show the cube where the server's does:\n${output}")
endif()
execute_process(
  COMMAND ${COMPARE} --tolerance 8 ${WORK}/client-start.png ${WORK}/client.png
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The comparer says 1 for pictures that differ, 2 for one it cannot read.
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the client's last frame is its first, or a frame is missing: no cube arrived:\n${output}")
endif()
message(STATUS "the client shows the server's cube at the server's place")
