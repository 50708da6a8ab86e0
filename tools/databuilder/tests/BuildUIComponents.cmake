# Builds a description holding a bordered sprite and UI library components
# with the UI assembly's scripts, dumps the result and expects the sprite's
# border and the components' fields, including a nested settings record.
#   cmake -DTOOL=<orvex-databuilder> -DDATA=<player data folder> -DDESCRIPTION=<description>
#         -DWORK=<scratch folder> -P BuildUIComponents.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/RunTool.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${TOOL} build --scripts ${DATA} OrvexEngine.UI.dll ${DESCRIPTION} ${WORK})
run(${TOOL} dump --scripts ${DATA} OrvexEngine.UI.dll ${WORK}/uiLevel uiLevel)
set(dump "${run_output}")
foreach(line "object 6 Sprite" "  m_Border.x = 4" "  m_Border.z = 5" "  m_Border.w = 6" "  m_Rect.width = 16"
        "object 4 MonoBehaviour" "  m_Sprite = ref 6" "  m_ImageKind = 1" "  m_FillFraction = 0.5"
        "  m_DrawCentre = 1" "object 9 MonoBehaviour" "  m_FontSettings.m_Size = 20"
        "  m_FontSettings.m_Anchor = 4" "  m_FontSettings.m_AutoFitMaxSize = 40" "  m_Text = \"Title\"")
  string(FIND "${dump}" "${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the dump lacks '${line}':\n${dump}")
  endif()
endforeach()
