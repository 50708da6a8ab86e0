# Builds a description with the command-line tool, dumps the files (a level
# and a generated mesh), builds the dumps again and expects the same bytes.
#   cmake -DTOOL=<orvex-databuilder> -DWORK=<folder> -P CommandLineRoundTrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/scene.txt [=[
file "Data/level0"
object 1 GameObject
  m_Name = "Start line"
object 2 Transform
  m_GameObject = ref 1
  m_LocalPosition.z = 12.25
  m_Father = ref "sharedassets0.assets" 3
object 3 TagManager
  tags = ["Coin", ""]
  User Layer 8 = "Track"
object 4 PlayerSettings
  productName = "Sample"
object 5 TimeManager
object 6 QualitySettings
file "Data/sharedassets0.assets"
object 9 Mesh
  m_Name = "Box"
  generated = "box 1 2 1"
]=])
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
run(${TOOL} build ${WORK}/scene.txt ${WORK}/first)
run(${TOOL} dump ${WORK}/first/Data/level0 Data/level0)
file(WRITE ${WORK}/dump.txt "${run_output}")
string(FIND "${run_output}" "m_LocalPosition.z = 12.25" found)
if(found EQUAL -1)
  message(FATAL_ERROR "dump lacks the position:\n${run_output}")
endif()
run(${TOOL} dump ${WORK}/first/Data/sharedassets0.assets Data/sharedassets0.assets)
file(APPEND ${WORK}/dump.txt "${run_output}")
string(FIND "${run_output}" "m_VertexData.m_VertexCount = 24" found)
if(found EQUAL -1)
  message(FATAL_ERROR "dump lacks the mesh's vertices:\n${run_output}")
endif()
run(${TOOL} build ${WORK}/dump.txt ${WORK}/second)
foreach(file level0 sharedassets0.assets)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/Data/${file} ${WORK}/second/Data/${file}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the rebuilt dump of ${file} differs from the first file")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} build ${WORK}/missing.txt ${WORK}/none RESULT_VARIABLE result ERROR_QUIET)
if(result EQUAL 0)
  message(FATAL_ERROR "a missing description must fail")
endif()
