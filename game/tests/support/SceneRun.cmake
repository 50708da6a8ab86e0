# What the scene scripts share. Included, it lays out a player data folder
# in WORK (the engine, game and test assemblies and the default resources)
# and builds the scene DESCRIPTION into it with the data builder;
# scene_reference() then stores or compares the run's last frame.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home ${WORK}/Data/Managed)
file(COPY ${ENGINE_DATA}/Managed/OrvexEngine.dll DESTINATION ${WORK}/Data/Managed)
foreach(assembly Assembly-CSharp.dll HalveryCloud.dll GameTests.dll)
  file(COPY ${MANAGED}/${assembly} DESTINATION ${WORK}/Data/Managed)
endforeach()
file(COPY "${ENGINE_DATA}/orvex default resources" DESTINATION ${WORK}/Data)

execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,GameTests.dll
          ${DESCRIPTION} ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the data builder did not build ${DESCRIPTION} (${result}):\n${output}")
endif()

# MODE=refresh stores the frame as the reference; otherwise the frame must
# match the reference within the render tests' tolerance. A frame the run
# never took fails either way.
function(scene_reference shot reference)
  set(tolerance 8)
  check_picture(${shot} ${reference})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunLog.cmake)

# Each pattern must match the run's output exactly once, in the order given;
# log names the file that keeps the output for the message.
function(scene_expect_once_in_order output log)
  expect_once_in_order("${output}" "${log}" ${ARGN})
endfunction()
