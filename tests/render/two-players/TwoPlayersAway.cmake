# The first player's game loses the focus mid-race (its window away, its
# app in the background) and comes back, while the second races on. Away a
# moment, the session holds and both rank the two by their times, alike;
# away longer than the second waits for a silent peer, the second gives the
# first up and wins, and the first, back, is told the session was lost
# while it was away and ranks itself second behind the second (its finish
# sting the second's): both games name one winner. Away in its pause menu
# for most of a minute instead, the first finishes long after the second:
# the second, its wait for the first's time over, ranked it second and ended
# the session, and the first, hearing the second gone after its finish,
# ranks itself second too. The cases run side by side, each pair through
# two-players.sh, the first player's window away by its --resign-at and
# --activate-at (refreshes, two a frame; the release comes near frame 780).
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUTS=<content/lan>
#         -DRUNNER=<two-players.sh> -DWORK=<scratch folder> -P TwoPlayersAway.cmake
# case:the first player's input:refresh the focus goes:refresh it comes back
# (- for none):frames, room for each input to press on from its results
# (behind: they count out near frame 4750)
set(cases "moment:away-host.txt:2400:2520:3400" "long:away-host.txt:2400:3000:3400" "behind:behind-host.txt:-:-:5200")

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(commands)
foreach(entry IN LISTS cases)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 case)
  list(GET entry 1 input)
  list(GET entry 2 resign)
  list(GET entry 3 activate)
  list(GET entry 4 frames)
  set(away)
  if(NOT resign STREQUAL "-")
    set(away "--resign-at ${resign} --activate-at ${activate}")
  endif()
  file(MAKE_DIRECTORY ${WORK}/${case})
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en "FIRST_PLAYER_OPTIONS=${away}"
    sh -c "sh \"$0\" \"$@\" < /dev/null > ${WORK}/${case}/runner.txt 2>&1\necho $? > ${WORK}/${case}/runner.status"
    ${RUNNER} loopback ${PLAYER} ${GAME} ${WORK}/${case} ${CMAKE_CURRENT_LIST_DIR}/${input} ${INPUTS}/guest.txt ${frames})
endforeach()
execute_process(${commands} OUTPUT_QUIET ERROR_QUIET)

set(time "[0-9]+\\.[0-9][0-9]")
foreach(entry IN LISTS cases)
  string(REGEX REPLACE ":.*" "" case "${entry}")
  set(WORK_OF_CASE ${WORK}/${case})
  file(READ ${WORK_OF_CASE}/runner.status status)
  file(READ ${WORK_OF_CASE}/runner.txt said)
  if(NOT status MATCHES "^0")
    message(FATAL_ERROR "the two players did not run (${case}): ${said}")
  endif()
  set(saved_work ${WORK})
  set(WORK ${WORK_OF_CASE})
  foreach(role host guest)
    read_two_players_log(${role})
    set(${role}_output "${output}")
    if(output MATCHES "[A-Za-z]Exception: ")
      message(FATAL_ERROR "the ${role} threw (${case}); see ${WORK}/${role}.log")
    endif()
    expect_none(${WORK}/${role}.log "Localization: no " "\\[\\[[a-z_]+\\]\\]")
  endforeach()
  set(WORK ${saved_work})
  set(host_log ${WORK_OF_CASE}/host.log)
  set(guest_log ${WORK_OF_CASE}/guest.log)
  if(case STREQUAL "behind")
    # The second's wait over, it ranks the first second and ends the
    # session; the first, hearing it gone after its finish, ranks it first.
    expect_once_in_order("${guest_output}" ${guest_log}
      "RaceSession: two players Player2 finished in ${time}\n"
      "RaceSession: two players Player1 sent no finish time in 30.00 seconds; it ranks second\n"
      "RaceSession: two players podium ranks Player2, Player1\n"
      "RaceSession: two players the session with Player1 ends; it ranks second there too\n")
    expect_once_in_order("${host_output}" ${host_log}
      "RaceSession: two players Player2 finished in ${time}\n"
      "RaceSession: two players Player2 is gone; its racer leaves the race\n"
      "RaceSession: two players Player1 finished in ${time}\n"
      "RaceSession: two players ranking Player2 ${time}, Player1 ${time}\n"
      "RaceSession: two players no podium: Player1 ranks second behind Player2\n"
      "RaceScreen: the results screen shown")
    continue()
  endif()
  # The focus goes mid-race, after the release and before the finish.
  expect_once_in_order("${host_output}" ${host_log}
    "sample-race two players released frame"
    "Bluetooth: application paused True\n"
    "Bluetooth: application paused False\n"
    "RaceSession: two players Player1 finished in ${time}\n"
    "RaceScreen: the results screen shown")
  if(case STREQUAL "moment")
    foreach(role host guest)
      set(output "${${role}_output}")
      expect_none(${WORK_OF_CASE}/${role}.log "sent nothing for" "Player[12] is gone" "was away too long" "HudTextNotice: shows")
    endforeach()
    string(REGEX MATCH "RaceSession: two players ranking [^\n]*" host_ranking "${host_output}")
    string(REGEX MATCH "RaceSession: two players ranking [^\n]*" guest_ranking "${guest_output}")
    if(host_ranking STREQUAL "" OR NOT host_ranking STREQUAL guest_ranking)
      message(FATAL_ERROR "away a moment, the two games rank apart: \"${host_ranking}\" and \"${guest_ranking}\"; see ${WORK_OF_CASE}")
    endif()
  else()
    expect_once_in_order("${guest_output}" ${guest_log}
      "Bluetooth: peer 2 sent nothing for 5 seconds; the session with it ends\n"
      "RaceSession: two players Player1 is gone; its racer leaves the race\n"
      "HudTextNotice: shows race_peer_left\n"
      "RaceSession: two players ranking Player2 ${time}, Player1 gone\n"
      "RaceSession: two players podium ranks Player2\n"
      "RaceScreen: the results screen shown")
    expect_once_in_order("${host_output}" ${host_log}
      "Bluetooth: application paused False\n"
      "RaceSession: two players Player1 was away too long, Player2 raced on and ranks first\n"
      "RaceSession: two players Player2 is gone; its racer leaves the race\n"
      "HudTextNotice: shows race_lost_while_away\n"
      "HudTextNotice: hides race_lost_while_away\n"
      "RaceSession: two players ranking Player2 gone ahead, Player1 ${time}\n"
      "RaceSession: two players no podium: Player1 ranks second behind Player2\n"
      "RaceScreen: the results screen shown")
    # Back at its line, the first crosses it second: its sting is the second's.
    expect_once_in_order("${host_output}" ${host_log}
      "RaceSession: two players ranking Player2 gone ahead, Player1 ${time}\n"
      "sample-sound finish_second_sting plays")
    set(output "${host_output}")
    expect_none(${host_log} "HudTextNotice: shows race_peer_left" "podium ranks" "finish_first_sting" "crossed the line 1")
  endif()
endforeach()
message(STATUS "away a moment the session held; away long, or behind a player gone on, both games named one winner")
