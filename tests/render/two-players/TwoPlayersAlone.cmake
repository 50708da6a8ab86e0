# One player alone presses "Two players" (content/lan/alone.txt): the menu
# says the game looks for the other player until it is found; the notice's
# close stops looking, so the session ends and a second press looks again.
# In English and German; the notice and the menu after its close must match
# their stored references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<alone.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P TwoPlayersAlone.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
free_udp_port(port)

foreach(language en de)
  game_language(${language})
  list(APPEND run_language ORVEX_NEARBY_PORT=${port})
  file(REMOVE_RECURSE ${WORK}/home)
  set(log ${WORK}/alone${suffix}.log)
  screenshot_arguments(shots sample-two-players-alone looking${suffix}:140 stopped${suffix}:200)
  run_headless_player("one player alone" ${GAME} 260 ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log} "TwoDeviceRaceMenu: the player stopped looking for the other player\n")
  string(REGEX MATCHALL "TwoDeviceRaceMenu: looking for the other player\n" presses "${output}")
  list(LENGTH presses count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the entry looked for the other player ${count} times, not twice; see ${log}")
  endif()
  expect_none(${log} "ScreenPopups: " "TwoDeviceRaceMenu: lobby as player" "Localization: no ")
  check_picture(${WORK}/sample-two-players-alone-looking${suffix}.png ${REFERENCES}/sample-two-players-alone-looking${suffix}.png)
  check_picture(${WORK}/sample-two-players-alone-stopped${suffix}.png ${REFERENCES}/sample-two-players-alone-stopped${suffix}.png)
endforeach()
message(STATUS "alone, the menu said it looked for the other player, its close stopped looking and a second press looked again, in English and German")
