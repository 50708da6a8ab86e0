# Builds copies of a description whose first script asset is edited so that
# the assembly it names holds no class of its name: each build fails and
# names the script asset's line, the class and the assembly, and the loaded
# assembly that holds the class when one does.
#   cmake -DTOOL=<orvex-databuilder> -DDATA=<player data folder> -DDESCRIPTION=<description>
#         -DWORK=<scratch folder> -P ScriptAssetAssembly.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${DESCRIPTION} original)
set(asset "  m_ClassName = \"SpriteImage\"\n  m_Namespace = \"OrvexEngine.UI\"\n  m_AssemblyName = \"OrvexEngine.UI.dll\"\n")
string(FIND "${original}" "${asset}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${DESCRIPTION} no longer has the image's script asset")
endif()

# name|the asset's lines instead|what the error says
set(cases
  "other-assembly|  m_ClassName = \"SpriteImage\"\n  m_Namespace = \"OrvexEngine.UI\"\n  m_AssemblyName = \"OrvexEngine.dll\"\n|line 25: the script asset names the class OrvexEngine.UI.SpriteImage in OrvexEngine.dll, which holds no such class (OrvexEngine.UI.dll holds it)"
  "no-such-class|  m_ClassName = \"SpriteImages\"\n  m_Namespace = \"OrvexEngine.UI\"\n  m_AssemblyName = \"OrvexEngine.UI.dll\"\n|line 25: the script asset names the class OrvexEngine.UI.SpriteImages in OrvexEngine.UI.dll, which holds no such class\n"
  "other-namespace|  m_ClassName = \"SpriteImage\"\n  m_Namespace = \"\"\n  m_AssemblyName = \"OrvexEngine.UI.dll\"\n|line 25: the script asset names the class SpriteImage in OrvexEngine.UI.dll, which holds no such class\n")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 lines)
  list(GET parts 2 expected)
  string(REPLACE "${asset}" "${lines}" edited "${original}")
  set(copy ${WORK}/${name}.description)
  file(WRITE ${copy} "${edited}")
  execute_process(COMMAND ${TOOL} build --scripts ${DATA} OrvexEngine.UI.dll ${copy} ${WORK}/${name}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0)
    message(FATAL_ERROR "${name}: the build took a script asset whose assembly does not hold its class")
  endif()
  string(FIND "${err}\n" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${name}: the error does not say '${expected}':\n${err}")
  endif()
endforeach()
