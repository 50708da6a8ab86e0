# Compiles the game's scripts without DEVELOPMENT_BUILD and looks for the
# developer panels' type names in the assembly's metadata. The error marker
# stays in every build, which also shows that the names can be found.
cmake_minimum_required(VERSION 3.20)
set(assembly ${WORK}/Assembly-CSharp-release.dll)
file(REMOVE ${assembly})
execute_process(
  COMMAND ${MCS} -nologo -target:library -out:${assembly} -r:${ENGINE} -r:${CLOUD} -pkg:newtonsoft-json
          -r:System.IO.Compression -r:System.Core @${SOURCES}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the release build of the game's scripts failed:\n${output}")
endif()

file(STRINGS ${assembly} names REGEX "^[A-Za-z]+$")
if(NOT "ErrorMarker" IN_LIST names)
  message(FATAL_ERROR "the release build lacks ErrorMarker")
endif()
set(panels CameraSpawnTest LoadingTestPanel AssetLoadTestPanel BackendFormTestPanel GameCenterTestPanel
  ProgressTestPanel MultipeerTestPanel LanSessionTestPanel DebugSelectionPanel WebViewTestPanel PeerChat
  IDevLayout EngineDevLayout DevLayout)
foreach(panel IN LISTS panels)
  if(panel IN_LIST names)
    message(FATAL_ERROR "the release build carries ${panel}")
  endif()
endforeach()
message(STATUS "release build: no developer panel among ${assembly}")
