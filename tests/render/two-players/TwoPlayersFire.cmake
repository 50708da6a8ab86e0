# The first player fires its projectile in a two-player race
# (tests/render/two-players/fire-host.txt), where the second rides beside
# it (fire-guest.txt). The second's game makes a copy of it under the
# first's network id, which the first's moves carry along the road, and
# takes the copy away once the first's projectile is back from its flight;
# the second's frame a moment after the copy came in is pictured
# (WORK/guest-copy.png).
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DRUNNER=<two-players.sh>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P TwoPlayersFire.cmake
# A bound: each run ends on its input, well before.
set(frames 3000)
# Frames after the copy came in: it flies ahead of the second player then.
set(copy_after 12)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# English whatever the desktop's language; the second player's pictures
# count from its input's third after line, the copy's coming.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en
    "SECOND_PLAYER_OPTIONS=--screenshot ${copy_after}@3:${WORK}/guest-copy.png"
    sh ${RUNNER} loopback ${PLAYER} ${GAME} ${WORK}
    ${CMAKE_CURRENT_LIST_DIR}/fire-host.txt ${CMAKE_CURRENT_LIST_DIR}/fire-guest.txt ${frames}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the two players did not run: ${said}")
endif()

read_two_players_log(host)
string(REGEX MATCH "Network object PlayerProjectile[^\n]* registered as ([0-9]+)\n" found "${output}")
if(NOT found)
  message(FATAL_ERROR "the first player's projectile took no network id; see ${WORK}/host.log")
endif()
set(id ${CMAKE_MATCH_1})
expect_once_in_order("${output}" ${WORK}/host.log
  "sample-powerups Player fires its power-up"
  "Network object PlayerProjectile[^\n]* registered as ${id}\n"
  "sample-powerups projectile of Player ends"
  "PowerupLauncher: network projectile ${id} back from its flight, its copy goes\n")

read_two_players_log(guest)
set(copy "PlayerProjectile \\(network ${id}\\)")
expect_once_in_order("${output}" ${WORK}/guest.log
  "PowerupLauncher: copy of network projectile ${id} of PeerRacer_Player1\n"
  "Network object ${copy} registered as ${id}\n"
  "NetObserver destroyed: ${id}\n"
  "sample-powerups ${copy} gone")
# It follows the first player's projectile: from where it came in on to
# where that flight ended.
string(REGEX MATCHALL "sample-powerups ${copy} at [-0-9. ]+ frame" positions "${output}")
list(LENGTH positions count)
if(count LESS 3)
  message(FATAL_ERROR "the copy was seen at ${count} places only; see ${WORK}/guest.log")
endif()
list(GET positions 0 first)
list(GET positions -1 last)
string(REGEX REPLACE ".* at ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) frame" "\\3" first_z "${first}")
string(REGEX REPLACE ".* at ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) frame" "\\3" last_z "${last}")
if(NOT last_z GREATER first_z)
  message(FATAL_ERROR "the copy stood still (from ${first} to ${last}); see ${WORK}/guest.log")
endif()

if(NOT EXISTS ${WORK}/guest-copy.png)
  message(FATAL_ERROR "the copy in flight was not pictured; see ${WORK}/guest.log")
endif()
execute_process(COMMAND ${COMPARE} --not-one-colour ${WORK}/guest-copy.png ${WORK}/guest-copy.png
  RESULT_VARIABLE coloured OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT coloured EQUAL 0)
  message(FATAL_ERROR "the second player's frame with the copy is blank: ${said}")
endif()
message(STATUS "the copy of projectile ${id} followed it from ${first_z} to ${last_z} and went with its flight")
