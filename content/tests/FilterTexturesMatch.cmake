# The camera filters' textures in the showcase's description are the
# generator's output as it is: a change of either alone is caught here.
#   cmake -DGENERATOR=<FilterTextures.cmake> -DDESCRIPTION=<mainData.description> -DWORK=<scratch folder>
#         -P FilterTexturesMatch.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT=${WORK}/textures.txt -P ${GENERATOR}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the filters' texture generator failed (${result}):\n${output}")
endif()
file(READ ${WORK}/textures.txt textures)
file(READ ${DESCRIPTION} level)
string(FIND "${level}" "${textures}" found)
if(found EQUAL -1 OR textures STREQUAL "")
  message(FATAL_ERROR "the showcase's description does not hold the filters' textures as ${GENERATOR} writes them; "
                      "paste its output (${WORK}/textures.txt) after \"# The camera filters' textures\"")
endif()
