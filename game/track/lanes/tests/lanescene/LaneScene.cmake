# Runs the lane scene in the headless player: the data builder writes the
# levels beside the game's assemblies, the player runs them, and the log must
# show the level switch passing through the intermediate level to "Track" and
# the built sections' lanes answering across their junction.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<content builder> -DMANAGED=<the player's Data/Managed>
#         -DSCENE=<LaneScene.description> -DWORK=<scratch folder holding Data/Managed/LaneSceneScripts.dll>
#         -P LaneScene.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../../../../tests/support/RunLog.cmake)

file(REMOVE ${WORK}/Data/mainData ${WORK}/Data/level0 ${WORK}/Data/level1)
foreach(assembly OrvexEngine.dll Assembly-CSharp.dll HalveryCloud.dll)
  file(COPY ${MANAGED}/${assembly} DESTINATION ${WORK}/Data/Managed)
endforeach()
execute_process(
  COMMAND ${BUILDER} build --scripts ${WORK}/Data Assembly-CSharp.dll,LaneSceneScripts.dll ${SCENE} ${WORK}/Data
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the lane scene was not built (${result}):\n${output}")
endif()

file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 200 --fixed-step 0.05 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/lane-scene.log "${output}")
expect_run_ended_well("the lane scene" "${result}" "${output}" ${WORK}/lane-scene.log)

# Each line of a list once, in the list's order. The switch's routine and the
# probe's frame updates interleave freely, so each keeps its own order, and
# the level loads the probe sees fall between the switch's steps.
function(expect_in_order)
  set(position 0)
  foreach(line IN LISTS ARGN)
    string(REGEX MATCHALL "${line}" found "${output}")
    list(LENGTH found times)
    string(FIND "${output}" "${line}" at)
    if(NOT times EQUAL 1 OR at LESS position)
      message(FATAL_ERROR "'${line}' appears ${times} times or too early:\n${output}")
    endif()
    set(position ${at})
  endforeach()
endfunction()

expect_in_order(
  "Level switch: loading the intermediate level"
  "Level switch: unused assets unloaded"
  "Level switch: loading Track"
  "Level switch: Track loaded")
expect_in_order(
  "probe: level 0 Start"
  "probe: loaded level 1"
  "probe: level 1 Empty, empty level object"
  "probe: loaded level 2"
  "probe: level 2 Track"
  "probe: lanes 2 and 2"
  "probe: clamped 0 1"
  "probe: crossing to SectionB lane 1 node 1, entered 1"
  "probe: end stays True, loops True"
  "probe: junction z 17.5 32.5")
expect_in_order("Level switch: loading the intermediate level" "probe: loaded level 1" "Level switch: loading Track"
                "probe: loaded level 2")
