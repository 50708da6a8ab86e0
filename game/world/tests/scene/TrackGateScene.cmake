# Builds the track-gate scene with the data builder and runs it in the
# headless player with the scripted input: the player's racer, steered into
# the left lane, must take the track box there once (it comes back three
# seconds later) and set off the left gate once and the right gate never;
# the gate asks for a half-second cover, and only after the cover has faded
# in does it let the next tile set go on, the racer riding on in its lane
# where it was (never put back at the origin, off the road).
# Run again without the input, the racer passes them all untouched.
#   cmake -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DMANAGED=<folder of the game's assemblies> -DENGINE_DATA=<player Data folder>
#         -DSOURCE=<this folder> -DWORK=<scratch folder> -P TrackGateScene.cmake
set(frames 180)
set(step 0.0166666667)

set(DESCRIPTION ${SOURCE}/TrackGateScene.description)
include(${CMAKE_CURRENT_LIST_DIR}/../../../tests/support/SceneRun.cmake)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size 64x64
          --input ${SOURCE}/steer-left.txt ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/track-gate.log "${output}")
expect_run_ended_well("the track-gate scene" "${result}" "${output}" ${WORK}/track-gate.log)

string(REGEX MATCHALL "track-gate [^\n]*" lines "${output}")
string(REGEX REPLACE " ms [0-9]+" "" outcome "${lines}")
set(expected "track-gate box collected coins at z (18|19|20).[0-9]")
list(APPEND expected "track-gate cover 0.5" "track-gate triggered Left Gate at z (28|29|30).[0-9]")
list(APPEND expected "track-gate covered" "track-gate passed")
list(APPEND expected "track-gate next tileset, racer at -2.0 0.0 (3[5-9]|4[0-4]).[0-9]" "track-gate box back")
list(LENGTH expected wanted)
list(LENGTH outcome seen)
if(NOT seen EQUAL wanted)
  message(FATAL_ERROR "the scene logged \"${outcome}\", not ${wanted} steps; see ${WORK}/track-gate.log")
endif()
math(EXPR last "${wanted} - 1")
foreach(i RANGE 0 ${last})
  list(GET expected ${i} pattern)
  list(GET outcome ${i} line)
  if(NOT line MATCHES "^${pattern}$")
    message(FATAL_ERROR "step ${i} was \"${line}\", not \"${pattern}\"; see ${WORK}/track-gate.log")
  endif()
endforeach()

# The set goes on once the cover is in: at least 0.5 s of game time between the two.
string(REGEX MATCH "track-gate cover 0.5 ms ([0-9]+)" cover "${output}")
set(cover_ms ${CMAKE_MATCH_1})
string(REGEX MATCH "track-gate next tileset[^\n]* ms ([0-9]+)" moved "${output}")
set(moved_ms ${CMAKE_MATCH_1})
math(EXPR waited "${moved_ms} - ${cover_ms}")
if(waited LESS 490)
  message(FATAL_ERROR "the next set went on ${waited} ms after the cover request, before the cover was in; see ${WORK}/track-gate.log")
endif()
string(REGEX MATCH "track-gate box collected[^\n]* ms ([0-9]+)" taken "${output}")
set(taken_ms ${CMAKE_MATCH_1})
string(REGEX MATCH "track-gate box back ms ([0-9]+)" back "${output}")
math(EXPR away "${CMAKE_MATCH_1} - ${taken_ms}")
if(away LESS 2990)
  message(FATAL_ERROR "the track box came back ${away} ms after it was taken, before three seconds; see ${WORK}/track-gate.log")
endif()
message(STATUS "${lines}")

# Without the step to the left the racer passes beside the box and between
# the gates: nothing happens.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home
          ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size 64x64 ${WORK}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/track-gate-unsteered.log "${output}")
expect_run_ended_well("the unsteered track-gate scene" "${result}" "${output}" ${WORK}/track-gate-unsteered.log)
string(REGEX MATCHALL "track-gate [a-z][^\n]*" unsteered "${output}")
if(unsteered)
  message(FATAL_ERROR "a racer between the gates set one off: \"${unsteered}\"; see ${WORK}/track-gate-unsteered.log")
endif()
