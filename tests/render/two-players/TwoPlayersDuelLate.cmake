# Two players race the ridge duel on 640x480 screens; the first pauses for
# nine seconds (tests/render/two-players/duel-late-host.txt) and finishes
# well behind, while the second (duel-late-guest.txt) rides on past the
# line until the first's time is in. Both podiums then stand the two in one
# order, the second's only after the first's time, and the second's stands
# on the ridge road as the first's does: the road below its steps is the
# road below the first's, pictured a moment after each podium showed.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DRUNNER=<two-players.sh>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P TwoPlayersDuelLate.cmake
# A bound: each run ends five seconds after its podium.
set(frames 7800)
set(tolerance 8)
# The road below the podium's steps and the ridge's grass beside it.
set(road_below_podium 640x150+0+330)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
find_program(CONVERT convert)
if(NOT CONVERT)
  message(FATAL_ERROR "ImageMagick's convert is not installed (tools/setup-deps installs it)")
endif()

# English whatever the desktop's language.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en sh ${RUNNER} loopback ${PLAYER} ${GAME} ${WORK}
    ${CMAKE_CURRENT_LIST_DIR}/duel-late-host.txt ${CMAKE_CURRENT_LIST_DIR}/duel-late-guest.txt
    ${frames} --size 640x480 --screenshot 40@4:${WORK}/%s-podium.png
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the two players did not run: ${said}")
endif()

foreach(role host guest)
  set(log ${WORK}/${role}.log)
  read_two_players_log(${role})
  expect_once_in_order("${output}" ${log}
    "TwoDeviceRaceMenu: lobby closed, the race is on"
    "RaceSession: race started\n"
    "RaceSession: two players Player2 finished in [0-9.]+\n"
    "RaceSession: two players Player1 finished in [0-9.]+\n"
    "RaceSession: two players ranking Player2 [0-9.]+, Player1 [0-9.]+\n"
    "RaceSession: two players podium ranks Player2, Player1\n"
    "second-track podium frame [0-9]+\n")
  set(${role}_output "${output}")
endforeach()
string(REGEX MATCH "Player2 finished in ([0-9]+)" found "${guest_output}")
set(first ${CMAKE_MATCH_1})
string(REGEX MATCH "Player1 finished in ([0-9]+)" found "${guest_output}")
math(EXPR behind "${CMAKE_MATCH_1} - ${first}")
if(behind LESS 5)
  message(FATAL_ERROR "the first player finished only ${behind} s behind; see ${WORK}/guest.log")
endif()

foreach(role host guest)
  if(NOT EXISTS ${WORK}/${role}-podium.png)
    message(FATAL_ERROR "the ${role}'s podium was not pictured; see ${WORK}/${role}.log")
  endif()
  execute_process(COMMAND ${CONVERT} ${WORK}/${role}-podium.png -crop ${road_below_podium} +repage ${WORK}/${role}-road.png
    RESULT_VARIABLE cropped)
  if(NOT cropped EQUAL 0)
    message(FATAL_ERROR "could not cut ${road_below_podium} out of ${WORK}/${role}-podium.png")
  endif()
endforeach()
# Two black frames, or two plain covers, would match each other too.
execute_process(COMMAND ${COMPARE} --not-one-colour ${WORK}/host-road.png ${WORK}/guest-road.png
  RESULT_VARIABLE coloured OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT coloured EQUAL 0)
  message(FATAL_ERROR "a podium's road is no road: ${said}")
endif()
same_picture(${WORK}/guest-road.png ${WORK}/host-road.png)
message(STATUS "the second player's podium, ${behind} s before the first's time came in, stands on the road")
