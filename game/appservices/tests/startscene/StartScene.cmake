# Runs the start scene in the headless player: the data builder writes the
# scene beside the game's assemblies, the player runs it, and the log must
# show the splash sequence ending before anything is loaded, a failed first
# pass, the start level reloaded, a second pass that completes, and the
# old-device alert once.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<content builder> -DMANAGED=<the player's Data/Managed>
#         -DSCENE=<StartScene.description> -DWORK=<scratch folder holding Data/Managed/StartSceneScripts.dll>
#         -P StartScene.cmake
file(REMOVE ${WORK}/Data/mainData)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
foreach(assembly OrvexEngine.dll Assembly-CSharp.dll HalveryCloud.dll)
  file(COPY ${MANAGED}/${assembly} DESTINATION ${WORK}/Data/Managed)
endforeach()
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,StartSceneScripts.dll ${SCENE} ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the start scene was not built (${result}):\n${output}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 200 --fixed-step 0.05 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the player failed (${result}):\n${output}")
endif()

# Each line in this order, each the given number of times.
set(expected
  "probe: awake 1|1"
  "probe: step run 1|1"
  "start-up: step FlakyStep failed: first run fails|1"
  "probe: splash done, loaded False, first image released True|1"
  "start-up: the pass failed|1"
  "probe: awake 2|1"
  "probe: step run 2|1"
  "start-up: step InstantLoadStep succeeded|1"
  "start-up: loading complete|1"
  "probe: loaded True|1"
  "probe: alert |1")
set(position 0)
foreach(entry IN LISTS expected)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 line)
  list(GET parts 1 count)
  string(REGEX MATCHALL "${line}" found "${output}")
  list(LENGTH found times)
  if(NOT times EQUAL count)
    message(FATAL_ERROR "'${line}' appears ${times} times, not ${count}:\n${output}")
  endif()
  if(NOT line MATCHES "alert")
    string(FIND "${output}" "${line}" at)
    if(at LESS position)
      message(FATAL_ERROR "'${line}' comes too early:\n${output}")
    endif()
    set(position ${at})
  endif()
endforeach()
