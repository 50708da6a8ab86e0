# `make play-lan` as a user runs it without a display: the Makefile's own
# play-lan-run recipe (the players it starts, their sizes, frames, homes and
# discovery port), started through make with no display set. Both players
# meet in the lobby, race, see each other's lane change and a pick-up
# one takes reported on the other, and reach the results, and both end with 0; a second, shorter run with another PLAY_SEED,
# side by side with the first, races another seed, whose road lays its
# shuffled pieces in another order (the same on both players).
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -P TwoPlayersPlayLan.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The runs side by side, each a <folder>[,<make variable>...] of ARGN in a
# folder of its own (and on a discovery port of its own); each one's exit and
# what it said wait beside its folder for play().
function(play_side_by_side)
  set(commands)
  foreach(entry IN LISTS ARGN)
    string(REPLACE "," ";" entry "${entry}")
    list(POP_FRONT entry folder)
    list(APPEND commands COMMAND sh -c "\"$0\" \"$@\" > ${WORK}/${folder}.out 2>&1\necho $? > ${WORK}/${folder}.status"
      ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      make -C ${SOURCE} --no-print-directory play-lan-run BUILD=${BUILD} LAN_HOME=${WORK}/${folder} ${entry})
  endforeach()
  execute_process(${commands} OUTPUT_QUIET ERROR_QUIET)
endfunction()

# play <folder>: the run of play_side_by_side(); its logs in host_log and guest_log.
function(play folder)
  file(READ ${WORK}/${folder}.status result)
  string(STRIP "${result}" result)
  file(READ ${WORK}/${folder}.out said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "make play-lan-run ended with ${result}; see ${WORK}/${folder}.out")
  endif()
  if(NOT said MATCHES "play-lan: host ended with 0, guest with 0")
    message(FATAL_ERROR "a player did not end with 0; see ${WORK}/${folder}.out")
  endif()
  foreach(role host guest)
    file(READ ${WORK}/${folder}/${role}.log log)
    expect_run_reached_its_end("make play-lan's ${role}" "${log}" ${WORK}/${folder}/${role}.log)
    # A stack line's parameters may name an exception type (the reflective
    # call an observer call runs in); that is no throw.
    string(REGEX REPLACE "\\([^)\n]*Exception[^)\n]*\\)" "()" thrown "${log}")
    if(thrown MATCHES "Exception")
      message(FATAL_ERROR "the ${role} threw; see ${WORK}/${folder}/${role}.log")
    endif()
    # Its tutorial is done: the race is a regular one, no hints show.
    if(log MATCHES "Tutorial: step")
      message(FATAL_ERROR "the ${role} played the tutorial race; see ${WORK}/${folder}/${role}.log")
    endif()
    set(${role}_log "${log}" PARENT_SCOPE)
  endforeach()
endfunction()

function(seed_of out log)
  string(REGEX MATCH "of 2, seed ([0-9]+)" found "${log}")
  if(found STREQUAL "")
    message(FATAL_ERROR "no race seed in the log")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The default seed's run, and a run with another PLAY_SEED that ends once
# the race has its road. The players meet in wall time, which a loaded
# machine stretches past twice an idle one's: the second run's frames leave
# room for it.
play_side_by_side(play another,PLAY_SEED=5,LAN_FRAMES=1200)
play(play)
foreach(role host guest)
  if(role STREQUAL "host")
    set(own 1)
    set(peer 2)
  else()
    set(own 2)
    set(peer 1)
  endif()
  expect_once_in_order("${${role}_log}" ${WORK}/play/${role}.log
    "TwoDeviceRaceMenu: lobby as player ${own}"
    "RaceSession: two players player ${own} of 2, seed [0-9]+"
    "RaceSession: the racer of peer Player${peer} joins"
    "sample-race two players released frame"
    "RaceSession: two players ranking Player[12] [0-9.]+, Player[12] [0-9.]+"
    "RaceSession: two players podium ranks Player[12], Player[12]\n"
    "sample-race results screen shown frame")
  string(REGEX MATCH "two players ranking [^\n]*" ${role}_ranking "${${role}_log}")
  # The other's lane changes reach its racer here (how many the road lets
  # it make is the road's).
  if(NOT ${role}_log MATCHES "sample-race two players PeerRacer_Player${peer} lane to [0-9]+ frame")
    message(FATAL_ERROR "the ${role} saw no lane change of the other's racer; see ${WORK}/play/${role}.log")
  endif()
endforeach()
if(NOT host_ranking STREQUAL guest_ranking)
  message(FATAL_ERROR "the players ranked differently: \"${host_ranking}\" and \"${guest_ranking}\"")
endif()
# The road's shuffled group in the order of the agreed seed, on both.
function(road_of out log what)
  string(REGEX MATCH "SegmentSpawner [^:\n]+: seed ([0-9]+) orders stretch ([A-Za-z_,]+)\n" found "${log}")
  if(found STREQUAL "")
    message(FATAL_ERROR "the ${what} laid no shuffled group of the road")
  endif()
  set(${out} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()
road_of(host_road "${host_log}" host)
road_of(guest_road "${guest_log}" guest)
if(NOT host_road STREQUAL guest_road)
  message(FATAL_ERROR "the players laid different roads: ${host_road} and ${guest_road}")
endif()
# A pick-up the first player took is reported on the second's device.
string(REGEX MATCH "PickupSyncGate: took pick-up ([^;\n]+); the other player hears of it" taken "${host_log}")
if(taken STREQUAL "")
  message(FATAL_ERROR "the first player took no pick-up; see ${WORK}/play/host.log")
endif()
string(REPLACE "." "\\." taken_pattern "${CMAKE_MATCH_1}")
expect_once_in_order("${guest_log}" ${WORK}/play/guest.log
  "PickupSyncGate: the other player took pick-up ${taken_pattern}\n")
# ... and a pick-up one took leaves the other's race.
if(NOT "${host_log}${guest_log}" MATCHES "PickupSyncGate: pick-up [^\n]+ leaves this race")
  message(FATAL_ERROR "no pick-up left a race for the other's take; see ${WORK}/play")
endif()
seed_of(host_seed "${host_log}")
seed_of(guest_seed "${guest_log}")
if(NOT host_seed STREQUAL guest_seed)
  message(FATAL_ERROR "the players raced different seeds, ${host_seed} and ${guest_seed}")
endif()

# Another PLAY_SEED: another seed, agreed by both.
set(run_input_may_stop_short "this run ends once its race has its road, long before the results its input waits for")
play(another)
unset(run_input_may_stop_short)
seed_of(host_other "${host_log}")
seed_of(guest_other "${guest_log}")
if(NOT host_other STREQUAL guest_other OR host_other STREQUAL host_seed)
  message(FATAL_ERROR "PLAY_SEED=5 raced seeds ${host_other} and ${guest_other}, the default ${host_seed}")
endif()
# ... whose road lays its pieces in another order, on both.
road_of(host_other_road "${host_log}" host)
road_of(guest_other_road "${guest_log}" guest)
if(NOT host_other_road STREQUAL guest_other_road)
  message(FATAL_ERROR "with PLAY_SEED=5 the players laid different roads: ${host_other_road} and ${guest_other_road}")
endif()
string(REGEX REPLACE "^[0-9]+ " "" default_order "${host_road}")
string(REGEX REPLACE "^[0-9]+ " "" other_order "${host_other_road}")
if(default_order STREQUAL other_order)
  message(FATAL_ERROR "PLAY_SEED=5 laid the default seed's road, ${default_order}")
endif()
message(STATUS "seeds: ${host_seed} (${default_order}), with PLAY_SEED=5 ${host_other} (${other_order})")
