# Builds a skin asset with two custom styles, dumps it and expects both
# styles as they were read into the skin and written back, with nothing
# reported on the way.
#   cmake -DTOOL=<orvex-databuilder> -DDATA=<player data folder> -DDESCRIPTION=<description>
#         -DWORK=<scratch folder> -P BuildGUISkin.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} build --scripts ${DATA} OrvexEngine.dll ${DESCRIPTION} ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the build failed (${result}):\n${out}${err}")
endif()
foreach(fault "Exception" "cant resolve" "rror")
  string(FIND "${out}${err}" "${fault}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the build reported '${fault}':\n${out}${err}")
  endif()
endforeach()
run(${TOOL} dump --scripts ${DATA} OrvexEngine.dll ${WORK}/skin.assets skin.assets)
set(dump "${run_output}")
foreach(line "  m_Name = \"TestSkin\"" "  m_CustomStyles[0].m_Name = \"first\"" "  m_CustomStyles[0].m_FontSize = 12"
        "  m_CustomStyles[1].m_Name = \"second\"" "  m_CustomStyles[1].m_Normal.m_TextColor.r = 0.5")
  string(FIND "${dump}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the dump lacks '${line}':\n${dump}")
  endif()
endforeach()
string(FIND "${dump}" "m_CustomStyles[2]" extra)
if(NOT extra EQUAL -1)
  message(FATAL_ERROR "the skin holds more than two custom styles:\n${dump}")
endif()
