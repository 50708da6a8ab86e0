# Builds a generated terrain with the data builder (hills, trees, grass and
# layers set by field), dumps it, builds the dump again and expects the same
# bytes; the grass layer and tree prototype the generator adds keep their
# defaults where the description names only a texture or a prefab; a
# malformed generator must fail.
#   cmake -DTOOL=<orvex-databuilder> -DWORK=<folder> -P TerrainDataRoundTrip.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/terrain.txt [=[
file "Data/sharedassets0.assets"
object 3 Texture2D
  m_Name = "Grass"
  generated = "badge 8 40 160 60"
object 4 Texture2D
  m_Name = "Rock"
  generated = "badge 8 120 110 100"
object 5 TerrainData
  m_Name = "Hills"
  generated = "hills 33 64 12 64 3 trees 5 grass 2 2"
  m_SplatDatabase.m_Splats[0].texture = ref 3
  m_SplatDatabase.m_Splats[1].texture = ref 4
  m_SplatDatabase.m_Splats[1].tileSize.x = 8
  m_SplatDatabase.m_AlphamapResolution = 16
  m_DetailDatabase.m_DetailPrototypes[0].prototypeTexture = ref 3
  m_DetailDatabase.m_TreePrototypes[0].prefab = ref 6
object 6 GameObject
  m_Name = "Pine"
]=])
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
run(${TOOL} build ${WORK}/terrain.txt ${WORK}/first)
run(${TOOL} dump ${WORK}/first/Data/sharedassets0.assets Data/sharedassets0.assets)
file(WRITE ${WORK}/dump.txt "${run_output}")
foreach(expected "m_Heightmap.m_Levels = 1" "m_Heightmap.m_Width = 33" "m_SplatDatabase.m_Splats[1].tileSize.x = 8"
                 "m_DetailDatabase.m_TreeInstances[4].widthScale" "m_DetailDatabase.m_PatchCount = 2"
                 "m_DetailDatabase.m_DetailPrototypes[0].renderMode = 0"
                 "m_DetailDatabase.m_DetailPrototypes[0].healthyColor.g = 0.97"
                 "m_DetailDatabase.m_DetailPrototypes[0].maxHeight = 2"
                 "m_DetailDatabase.m_TreePrototypes[0].prefab = ref 6"
                 "m_DetailDatabase.m_TreePrototypes[0].bendFactor = 1")
  string(FIND "${run_output}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the dump lacks ${expected}:\n${run_output}")
  endif()
endforeach()
run(${TOOL} build ${WORK}/dump.txt ${WORK}/second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/first/Data/sharedassets0.assets
                        ${WORK}/second/Data/sharedassets0.assets RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the rebuilt dump of the terrain differs from the first file")
endif()
file(WRITE ${WORK}/bad.txt [=[
file "Data/sharedassets0.assets"
object 5 TerrainData
  generated = "hills 30 64 12 64 3"
]=])
execute_process(COMMAND ${TOOL} build ${WORK}/bad.txt ${WORK}/bad RESULT_VARIABLE result ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "hills <resolution>")
  message(FATAL_ERROR "a malformed terrain generator must fail with its usage (${result}): ${err}")
endif()
