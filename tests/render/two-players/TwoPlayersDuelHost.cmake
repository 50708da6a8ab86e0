# Two players host the ridge duel on 640x480 screens (content/lan/duel-host.txt,
# both through the map into the duel, whose host button looks for the other
# player): they meet in the lobby, which shows over the duel as it is, and
# race the ridge road together. The first player's duel menu, whose buttons
# grow with the screen as the HUD does, its lobby over the duel and the
# HUD of each player's race are compared with their references (sample-
# two-players-duel-host-*.png); both logs tell the way from
# the host button to the race of two on the ridge, place the menu's buttons
# clear of every HUD control, and hold no warning or error but the start-up's.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUTS=<content/lan>
#         -DRUNNER=<two-players.sh> -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P TwoPlayersDuelHost.cmake
set(frames 2600)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TwoPlayersPictures.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/DuelMenuPlaces.cmake)

# English whatever the desktop's language: the pictures are English.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en sh ${RUNNER} loopback ${PLAYER} ${GAME} ${WORK} ${INPUTS}/duel-host.txt ${INPUTS}/duel-host.txt
    ${frames} --size 640x480 --screenshot 5@1:${WORK}/%s-menu.png --screenshot 135@2:${WORK}/%s-lobby.png
    --screenshot 60@3:${WORK}/%s-race.png
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the two players did not run: ${said}")
endif()

foreach(role host guest)
  set(log ${WORK}/${role}.log)
  read_two_players_log(${role})
  expect_no_complaints_but("the ${role}" "start-up: loading complete" ${log})
  if(role STREQUAL "host")
    set(other Player2)
  else()
    set(other Player1)
  endif()
  expect_once_in_order("${output}" ${log}
    "LevelRaceLaunch: race starts: SecondTrackDuel\n"
    "DuelRaceController: the race waits for its race button\n"
    "TwoDeviceRaceMenu: looking for the other player\n"
    "DuelRaceController: hosting; waiting for the other player\n"
    "Lobby: shown\n"
    "DuelRaceController: the lobby shows over the duel\n"
    "TwoDeviceRaceMenu: lobby closed, the race is on"
    "second-track racers 4 on section RidgeStart"
    "RaceSession: two players racer of ${other} spawned as PeerRacer_${other}"
    "RaceSession: race started\n")
  expect_none(${log} "DuelRaceController: race button pressed" "hosting ended")
  expect_duel_menu_clear_of_the_hud("${output}" ${log})
endforeach()
check_picture(${WORK}/host-menu.png ${REFERENCES}/sample-two-players-duel-host-menu.png)
# The lobby stands over the duel as it is: what moves behind its panel keeps
# the wall clock the two players are paced by, so a few pixels may differ:
# a rider behind the panel, in its intro's pose, moves up to ~90 of them.
compare_allowing(${WORK}/host-lobby.png ${REFERENCES}/sample-two-players-duel-host-lobby.png 150 host-lobby)
# Each player's race on the ridge: the racers ride where the two players'
# wall clocks put them, but the HUD's left steering arrow stands over the road
# as on the first player's reference, which no black frame, lobby or menu
# shows.
compare_part(${WORK}/host-race.png ${REFERENCES}/sample-two-players-duel-host-race.png ${steering_arrow} host-race)
if(NOT MODE STREQUAL "refresh")
  compare_part(${WORK}/guest-race.png ${REFERENCES}/sample-two-players-duel-host-race.png ${steering_arrow} guest-race)
endif()
message(STATUS "both players hosted the ridge duel, met in the lobby and raced the ridge together")
