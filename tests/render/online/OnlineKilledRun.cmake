# The whole game against the local cloud over TLS, its player process ended
# by SIGTERM on the race's results screen (the race's end event has just been
# logged; the client sends every few seconds, so it is not sent yet): the
# player stores the events it had not sent in its data home, and the next
# run on that home sends them to the cloud's collector once, in the order
# they were logged, before its own.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh>
#         -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs> -DWORK=<scratch folder> -P OnlineKilledRun.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(home ${WORK}/home)
set(state ${WORK}/cloud)
seed_finished_tutorial(${home})

# The race, its player ended once the results are shown.
run_online_player(${state} ENV "LOCAL_PLAYER_KILL=sample-race results frame" ORVEX_DATA_HOME=${home}
  FRAMES ${killed_frames} OPTIONS --input ${INPUTS}/play-cloud-race.txt)
check_online_run("the race ended by a signal" ${WORK}/killed.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/killed.log
  "the player was ended by SIGTERM\n" "Ads: logged in\n" "LevelRaceLaunch: race starts: SampleRace"
  "sample-race results frame [0-9]+ coins 3 saved 253\n" "-> applicationWillTerminate\\(\\)\n")
expect_none(${WORK}/killed.log "sample-game menu shown in frame [0-9]+, 253 coins")
set(stored ${home}/Documents/tmv_analog.pb)
file(SIZE ${stored} stored_size)
if(stored_size EQUAL 0)
  message(FATAL_ERROR "the ended run left no unsent analytics events in ${stored}")
endif()

# The same home again for twenty-five seconds of its clock: the first send
# cycle, ten seconds in, takes what the ended run stored, the next this
# run's own events.
run_online_player(${state} ENV ORVEX_DATA_HOME=${home} FRAMES 1500 OPTIONS --input ${INPUTS}/play-cloud-wait.txt)
set(run_input_may_stop_short "nothing pressed: its input only ends a save conflict popup, which this home has none of")
check_online_run("the run after the ended one" ${WORK}/again.log "${result}" "${output}")
unset(run_input_may_stop_short)
# The sign-in may end before or after the menu first shows.
expect_once_in_order("${output}" ${WORK}/again.log "Ads: logged in\n")
expect_once_in_order("${output}" ${WORK}/again.log "sample-game menu shown in frame [0-9]+, 253 coins")

# The ended run's load (with the save's 250 coins) and its race's end, once
# each and in that order, before this run's load with the race's 253 coins:
# the race's set-up is no load of the game.
file(STRINGS ${state}/analytics.log collected REGEX "^(game_loaded|race_end) ")
list(TRANSFORM collected REPLACE "^(game_loaded|race_end) .* total_coins=([0-9]+).*" "\\1 \\2")
list(TRANSFORM collected REPLACE "^race_end .*" "race_end")
if(NOT collected MATCHES "^game_loaded 250;race_end;game_loaded 253(;|$)")
  message(FATAL_ERROR "the collector did not take the ended run's events once and in order before the next run's "
    "(${collected}); see ${state}/analytics.log")
endif()
list(FILTER collected INCLUDE REGEX "^race_end$")
list(LENGTH collected race_ends)
if(NOT race_ends EQUAL 1)
  message(FATAL_ERROR "the ended run's race end reached the collector ${race_ends} times; see ${state}/analytics.log")
endif()

message(STATUS "a run ended by a signal stored its unsent analytics events; the next run sent them once, in order")
