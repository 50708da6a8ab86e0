# The showcase's description as the close-up picture tests start from it:
# read from DESCRIPTION, with its title screen, logo and debug window
# switched off, and its text values made relative to WORK, where the copy is
# built. It is left in `level`; replace_once edits it further.

# Each replaced text must be found once, or the showcase changed under the test.
function(replace_once from to)
  string(FIND "${level}" "${from}" at)
  string(FIND "${level}" "${from}" last REVERSE)
  if(at EQUAL -1 OR NOT at EQUAL last)
    message(FATAL_ERROR "the showcase's description no longer holds \"${from}\" once, as this test expects")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${level}")
  set(level "${replaced}" PARENT_SCOPE)
endfunction()

file(READ ${DESCRIPTION} level)
replace_once("  m_Name = \"Title Canvas\"\n  m_IsActive = 1\n" "  m_Name = \"Title Canvas\"\n  m_IsActive = 0\n")
replace_once("object 180 GUILayer\n  m_GameObject = ref 101\n  m_Enabled = 1\n"
  "object 180 GUILayer\n  m_GameObject = ref 101\n  m_Enabled = 0\n")
string(REGEX MATCH "object ([0-9]+) MonoScript\n  m_Name = \"DebugWindow\"" debug "${level}")
if(NOT debug)
  message(FATAL_ERROR "the showcase's description no longer has its debug window")
endif()
string(REGEX REPLACE "(  m_Enabled = )1(\n  m_Script = ref ${CMAKE_MATCH_1}\n)" "\\10\\2" level "${level}")
# The builder reads text values relative to the description.
get_filename_component(sources ${DESCRIPTION} DIRECTORY)
file(RELATIVE_PATH back ${WORK} ${sources})
string(REGEX REPLACE "text \"([^\"]*)\"" "text \"${back}/\\1\"" level "${level}")
