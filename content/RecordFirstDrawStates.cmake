# Writes an application folder's Data/firstDrawStates: the draw states of its
# first frames, recorded by the player on a run of one frame from a fresh data
# home (no saved state, the driver's cache empty), offline. The player draws
# them ahead at its starts (engine/gfx/FirstDrawStates.h).
#   cmake -DPLAYER=<orvex-player> -DGAME=<application folder> -DHOME=<scratch data home> -P RecordFirstDrawStates.cmake
foreach(required PLAYER GAME HOME)
  if(NOT ${required})
    message(FATAL_ERROR "recording the first draw states needs -D${required}")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../tests/support/RunLog.cmake)
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(list ${GAME}/Data/firstDrawStates)
file(REMOVE ${list})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${HOME}
    ${PLAYER} --headless --offline --frames 1 --record-first-draws ${list}.recorded ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${HOME}.log "${output}")
expect_run_ended_well("the run that records ${list}" "${result}" "${output}" ${HOME}.log)
if(NOT EXISTS ${list}.recorded)
  message(FATAL_ERROR "the run that records ${list} wrote nothing; see ${HOME}.log")
endif()
file(RENAME ${list}.recorded ${list})
file(REMOVE_RECURSE ${HOME})
