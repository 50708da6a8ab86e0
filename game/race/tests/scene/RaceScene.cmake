# Builds the race scene with the data builder and runs it three times in the
# headless player: with scripted keys (Left at frame 20, Up at frame 60), then
# with the on-screen left button touched at frame 20 instead of the key; each
# of these checks the player's racer: it ends in lane 0, it is above the track
# during the jump and back on it afterwards. The third run plays held keys,
# swipes, taps, switched-off and blocked input, an unknown button and the podium
# (steering.txt) and checks the steering events they give. Frame 120 of the key run matches
# the reference picture (MODE=compare), or becomes the new reference
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DCOMPARE=<orvex-imagecompare> -DSOURCE=<this folder> -DWORK=<scratch folder> -P RaceScene.cmake
set(frames 120)
set(step 0.0166666667)
set(size 320x240)

set(DESCRIPTION ${SOURCE}/RaceScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

# Runs the scene with an input file and checks the racer's record.
function(run_scene input shot)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
            ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
            --input ${SOURCE}/${input} --screenshot ${frames}:${shot} ${WORK}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(WRITE ${WORK}/${input}.log "${output}")
  expect_run_ended_well("the race scene with ${input}" "${result}" "${output}" ${WORK}/${input}.log)

  # "race-scene frame N lane L height H" once per frame.
  string(REGEX MATCHALL "race-scene frame [0-9]+ lane -?[0-9]+ height -?[0-9.]+" records "${output}")
  list(LENGTH records count)
  if(count LESS 100)
    message(FATAL_ERROR "${input}: the racer reported ${count} frames, not the run's ${frames}; see ${WORK}/${input}.log")
  endif()
  set(highest 0)
  foreach(record IN LISTS records)
    string(REGEX REPLACE "race-scene frame ([0-9]+) lane (-?[0-9]+) height (-?[0-9.]+)" "\\1;\\2;\\3" fields "${record}")
    list(GET fields 0 frame)
    list(GET fields 1 last_lane)
    list(GET fields 2 last_height)
    if(frame GREATER 60 AND frame LESS 95 AND last_height GREATER highest)
      set(highest ${last_height})
    endif()
    if(frame LESS 60 AND NOT last_height EQUAL 0)
      message(FATAL_ERROR "${input}: the racer left the track before the jump: ${record}")
    endif()
  endforeach()
  if(NOT last_lane EQUAL 0)
    message(FATAL_ERROR "${input}: the racer ended in lane ${last_lane}, not 0")
  endif()
  if(NOT highest GREATER 0)
    message(FATAL_ERROR "${input}: the racer did not rise during the jump")
  endif()
  if(NOT last_height EQUAL 0)
    message(FATAL_ERROR "${input}: the racer ended at height ${last_height}, not back on the track")
  endif()
  message(STATUS "${input}: lane ${last_lane}, highest ${highest} during the jump, ${last_height} at the end")
endfunction()

set(shot ${WORK}/race-scene.png)
run_scene(input.txt ${shot})
run_scene(touch.txt ${WORK}/race-scene-touch.png)

# The steering run: exactly one Left (a held key), one Down (a long swipe),
# one tap (the finger held past the tap window gives none) and one Right
# (after the input is switched on again); nothing else.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size}
          --input ${SOURCE}/steering.txt ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/steering.txt.log "${output}")
expect_run_ended_well("the race scene with steering.txt" "${result}" "${output}" ${WORK}/steering.txt.log)
string(REGEX MATCHALL "race-scene event [A-Za-z]+" events "${output}")
string(REPLACE "race-scene event " "" events "${events}")
if(NOT events STREQUAL "InputLeft;InputDown;InputAction;InputRight")
  message(FATAL_ERROR "steering.txt gave the events \"${events}\", not \"InputLeft;InputDown;InputAction;InputRight\"; see ${WORK}/steering.txt.log")
endif()
message(STATUS "steering.txt: ${events}")

scene_reference(${shot} ${SOURCE}/race-scene.png)
