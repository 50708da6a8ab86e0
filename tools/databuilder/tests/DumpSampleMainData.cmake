# Dumps the sample's built main data with the command-line tool and expects
# every object its description names, the script component with its
# script's field included.
#   cmake -DTOOL=<orvex-databuilder> -DDATA=<player data folder> -DDESCRIPTION=<mainData.description>
#         -P DumpSampleMainData.cmake
execute_process(COMMAND ${TOOL} dump --scripts ${DATA} SampleScripts.dll,Assembly-CSharp.dll,OrvexEngine.UI.dll ${DATA}/mainData mainData
  RESULT_VARIABLE result OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dump failed (${result}): ${err}")
endif()

# The objects of the description's "mainData" file, as "object <id> <class>" lines.
file(STRINGS ${DESCRIPTION} lines)
set(in_main_data FALSE)
set(expected 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^file \"(.*)\"")
    set(in_main_data FALSE)
    if(CMAKE_MATCH_1 STREQUAL "mainData")
      set(in_main_data TRUE)
    endif()
  elseif(in_main_data AND line MATCHES "^object [0-9]+ [A-Za-z0-9]+")
    math(EXPR expected "${expected} + 1")
    string(FIND "${dump}" "${CMAKE_MATCH_0}\n" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "the dump lacks '${CMAKE_MATCH_0}':\n${dump}")
    endif()
  endif()
endforeach()
if(expected EQUAL 0)
  message(FATAL_ERROR "no objects of mainData in ${DESCRIPTION}")
endif()
foreach(field "object 114 MonoBehaviour" "  m_Script = ref 130" "  degreesPerSecond = 90")
  string(FIND "${dump}" "${field}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the dump lacks '${field}':\n${dump}")
  endif()
endforeach()

# Without the scripts the script component cannot be listed, and says why.
execute_process(COMMAND ${TOOL} dump ${DATA}/mainData mainData
  RESULT_VARIABLE result OUTPUT_VARIABLE dump ERROR_VARIABLE err)
if(result EQUAL 0 OR NOT err MATCHES "object 114: .*script component's fields need its script's class")
  message(FATAL_ERROR "a dump without the scripts should fail at the script component (${result}): ${err}")
endif()
