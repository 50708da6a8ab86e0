# Runs the start scene in the headless player, once per played device
# model: the data builder writes the scene beside the game's assemblies, the
# player runs it, and the log must show the splash sequence ending before
# anything is loaded, a failed first pass, the start level reloaded, a second
# pass that completes, the frame rate of the model and the old-device alert
# on each pass on the two old models.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<content builder> -DMANAGED=<the player's Data/Managed>
#         -DSCENE=<StartScene.description> -DWORK=<scratch folder holding Data/Managed/StartSceneScripts.dll>
#         -P StartScene.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/RunLog.cmake)

file(REMOVE ${WORK}/Data/mainData)
foreach(assembly OrvexEngine.dll Assembly-CSharp.dll HalveryCloud.dll)
  file(COPY ${MANAGED}/${assembly} DESTINATION ${WORK}/Data/Managed)
endforeach()
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,StartSceneScripts.dll ${SCENE} ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the start scene was not built (${result}):\n${output}")
endif()

# The lines in this order, each once.
set(sequence
  "probe: awake 1"
  "probe: step run 1"
  "start-up: step FlakyStep failed: first run fails"
  "probe: splash done, loaded False, first image released True"
  "start-up: the pass failed"
  "probe: awake 2"
  "probe: step run 2"
  "start-up: step InstantLoadStep succeeded"
  "start-up: loading complete")

# model | alerts | frame rate (x86_64 is an unrecognised model, generation 0)
foreach(run "iPhone3,1|2|30" "iPod4,1|2|30" "iPhone4,1|0|30" "x86_64|0|30" "iPad3,1|0|60" "iPad2,1|0|30")
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 model)
  list(GET parts 1 alerts)
  list(GET parts 2 rate)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home ORVEX_DEVICE_MODEL=${model}
            ${PLAYER} --headless --frames 200 --fixed-step 0.05 ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${WORK}/start-scene-${model}.log "${output}")
  expect_run_ended_well("the start scene on ${model}" "${result}" "${output}" ${WORK}/start-scene-${model}.log)
  set(position 0)
  foreach(line IN LISTS sequence "probe: loaded True, frame rate ${rate}")
    string(REGEX MATCHALL "${line}" found "${output}")
    list(LENGTH found times)
    string(FIND "${output}" "${line}" at)
    if(NOT times EQUAL 1 OR at LESS position)
      message(FATAL_ERROR "${model}: '${line}' appears ${times} times or too early:\n${output}")
    endif()
    set(position ${at})
  endforeach()
  string(REGEX MATCHALL "probe: alert " found "${output}")
  list(LENGTH found times)
  if(NOT times EQUAL alerts)
    message(FATAL_ERROR "${model}: ${times} old-device alerts, not ${alerts}:\n${output}")
  endif()
endforeach()
