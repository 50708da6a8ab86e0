# A level's occlusion bytes go through the data builder unchanged: built,
# dumped, built again from the dump, the same file.
#   cmake -DTOOL=<orvex-databuilder> -DWORK=<folder> -P OcclusionDataRoundTrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/scene.txt [=[
file "Data/level0"
object 1 SceneSettings
  m_PVSData = [7, 1, 2, 3, 250]
]=])
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
run(${TOOL} build ${WORK}/scene.txt ${WORK}/first)
run(${TOOL} dump ${WORK}/first/Data/level0 Data/level0)
file(WRITE ${WORK}/dump.txt "${run_output}")
string(FIND "${run_output}" "m_PVSData = [7, 1, 2, 3, 250]" found)
if(found EQUAL -1)
  message(FATAL_ERROR "dump lacks the occlusion bytes:\n${run_output}")
endif()
run(${TOOL} build ${WORK}/dump.txt ${WORK}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/Data/level0 ${WORK}/second/Data/level0
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "rebuilt level0 differs")
endif()
