# Builds the component scene with the data builder and runs it in the
# headless player at a pinned frame time: the gate's router must report the
# runner's entry once, where the gate begins, and its exit once; the rotator
# must turn on the first frame beyond its swing limit; the track mover must
# have kept its speed; the spinner the camera sees turns, the other does not.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P ComponentScene.cmake
set(DESCRIPTION ${SOURCE}/ComponentScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames 100 --fixed-step 0.05 --size 64x64 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/component-scene.log "${output}")
expect_run_ended_well("the component scene" "${result}" "${output}" ${WORK}/component-scene.log)
set(log "see ${WORK}/component-scene.log")

string(REGEX MATCHALL "component-scene gate Runner z [-0-9.]+" entries "${output}")
list(LENGTH entries count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the gate reported ${count} entries, not one; ${log}")
endif()
string(REGEX REPLACE ".* z " "" at "${entries}")
if(at LESS 17 OR at GREATER 19.5)
  message(FATAL_ERROR "the runner entered the gate at z ${at}, not where it begins; ${log}")
endif()
string(REGEX MATCHALL "component-scene gate left" exits "${output}")
list(LENGTH exits count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the gate reported ${count} exits, not one; ${log}")
endif()

string(REGEX MATCHALL "component-scene swing turns at [^\n]*" turns "${output}")
list(LENGTH turns count)
if(count LESS 3)
  message(FATAL_ERROR "the rotator turned ${count} times; ${log}")
endif()
foreach(turn IN LISTS turns)
  string(REGEX MATCH "beyond by ([-0-9.]+) step ([0-9.]+)" parts "${turn}")
  set(beyond ${CMAKE_MATCH_1})
  set(step ${CMAKE_MATCH_2})
  if(NOT beyond GREATER 0 OR beyond GREATER step)
    message(FATAL_ERROR "the rotator did not turn on the first frame beyond its limit: ${turn}; ${log}")
  endif()
endforeach()
# The runner kept its speed: where it stands is the time it moved times the
# speed, give or take the frame in which it started.
string(REGEX MATCH "component-scene runner speed ([0-9.]+) off by ([0-9.]+) frame travel ([0-9.]+)" runner "${output}")
if(runner STREQUAL "" OR NOT CMAKE_MATCH_1 EQUAL 10 OR CMAKE_MATCH_2 GREATER CMAKE_MATCH_3)
  message(FATAL_ERROR "the runner did not keep its speed: ${runner}; ${log}")
endif()
# Without a race session a spinner turns its minimum step, one degree, in each
# frame the camera saw it, and not at all unseen.
string(REGEX MATCH "component-scene spinners turned ([0-9.]+) in ([0-9]+) visible frames and ([0-9.]+)" spinners "${output}")
if(spinners STREQUAL "" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2 OR CMAKE_MATCH_2 LESS 50 OR NOT CMAKE_MATCH_3 EQUAL 0)
  message(FATAL_ERROR "the spinners turned wrong: ${spinners}; ${log}")
endif()
string(REGEX MATCHALL "component-scene [^\n]*" lines "${output}")
string(JOIN "\n" summary ${lines})
message(STATUS "${summary}")
