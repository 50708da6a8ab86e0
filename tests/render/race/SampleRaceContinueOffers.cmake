# The quick continue a knock-out after a continue opens, played on the
# sample race's looped road (LoopedRace.cmake: the race's own level kept to
# its first tile set, so the barrier after the power-up comes round again
# before its finish).
# Every run pays on the continue panel at the first knock-out (the race
# goes on; each save holds the 2 gems it costs) and is knocked out again on
# the second round; the quick continue opens there at the race session's
# price of that continue (2 gems), over the game's continue offer screen:
# - shortfall (content/race/play-quick-continue.txt, a fresh save): its pay
#   button is tapped, but no gems are left after the first continue; the
#   store sells nothing here, so the panel closes as declined and the race
#   ends with the player placed fourth;
# - paid (the same keys on the same save, given the 4 gems of both
#   continues): the continue offer screen behind the panel counts the racer
#   back in (3, 2, 1), the race goes on a second time and the player
#   finishes (the computer racers ride on while it is counted back in, so
#   they may cross the line first);
# - run out (knockout-continue.txt, a fresh save): nobody answers, the
#   countdown runs its ten seconds and the race ends placed;
# - hurried (play-quick-continue-hurry.txt, a fresh save): three taps on the
#   panel make its countdown run four times as fast.
# Then the whole game on its looped road in German
# (content/menu/inputs/play-quick-continue.txt): the quick continue's labels come
# from the string table. The panel in English and German must match its
# stored references (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DBUILDER=<orvex-content-builder>
#         -DRACE=<race folder> -DGAME=<game folder> -DRACE_INPUTS=<content/race>
#         -DGAME_INPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceContinueOffers.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LoopedRace.cmake)

set(scratch ${WORK})
looped_race(${RACE} SampleRace.description Assembly-CSharp.dll,SampleRace.dll ${BUILDER} ${scratch}/race)
looped_race(${GAME} SampleRaceLevel.description Assembly-CSharp.dll,SampleRace.dll,SampleMenu.dll,HalveryCloud.dll
  ${BUILDER} ${scratch}/game)

# One run on the looped road: name, the save's folder (a new one is a fresh
# save), frames, the scripted input and the pictures "name:frame".
function(run_quick name save frames input)
  set(WORK ${scratch}/${save})
  file(MAKE_DIRECTORY ${WORK}/home)
  screenshot_arguments(shots sample-race-quick ${ARGN})
  run_headless_player("the sample race's looped road (${name})" ${scratch}/race ${frames} ${WORK}/${name}.log
    --input ${input} ${shots})
  expect_none(${WORK}/${name}.log "Debug:LogWarning" "Debug:LogError" "nothing bought")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The race time in hundredths of a second from the quick continue shown to
# its close as declined: its countdown runs on that clock.
function(seconds_open log out)
  string(REGEX MATCH "quick continue shown frame [0-9]+ price [0-9]+ balance [0-9]+ time ([0-9]+)\\.([0-9][0-9])" found "${output}")
  set(shown "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  string(REGEX MATCH "quick continue declined frame [0-9]+ time ([0-9]+)\\.([0-9][0-9])" found "${output}")
  if(found STREQUAL "")
    message(FATAL_ERROR "the quick continue never closed as declined; see ${log}")
  endif()
  math(EXPR open "${CMAKE_MATCH_1}${CMAKE_MATCH_2} - ${shown}")
  set(${out} ${open} PARENT_SCOPE)
endfunction()

set(first_continue
  "sample-race continue panel shown frame [0-9]+ price 2\n"
  "sample-race continue panel continued frame [0-9]+\n")

seed_balances(${scratch}/first/home 0 2)
run_quick(shortfall first 1034 ${RACE_INPUTS}/play-quick-continue.txt quick:774)
set(log ${scratch}/first/shortfall.log)
expect_once_in_order("${output}" ${log} ${first_continue}
  "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time "
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race quick continue declined frame [0-9]+ time ")
string(REGEX MATCHALL "the race goes on after a continue" continued "${output}")
list(LENGTH continued count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the race went on ${count} times; the short quick continue must not continue it; see ${log}")
endif()
seconds_open(${log} open)
# The pay button is tapped about a second after the panel opens.
if(NOT open LESS 500)
  message(FATAL_ERROR "the short quick continue closed ${open} hundredths of a second after it opened, not at its pay tap; see ${log}")
endif()

save_holds_number(${scratch}/first/home counterB 4)
run_quick(paid first 1284 ${RACE_INPUTS}/play-quick-continue.txt countdown:834)
set(log ${scratch}/first/paid.log)
expect_once_in_order("${output}" ${log} ${first_continue}
  "ContinueOfferScreen: ad area 0, 135, 320, 67\n"
  "sample-race quick continue shown frame [0-9]+ price 2 balance 2 time "
  "sample-race quick continue continued frame [0-9]+ time "
  "sample-race finish [1-4] Player frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 6\n")
string(REGEX MATCHALL "the race goes on after a continue" continued "${output}")
list(LENGTH continued count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the race went on ${count} times, not after both continues; see ${log}")
endif()

seed_balances(${scratch}/second/home 0 2)
run_quick(timeout second 1484 ${RACE_INPUTS}/knockout-continue.txt)
set(log ${scratch}/second/timeout.log)
expect_once_in_order("${output}" ${log} ${first_continue}
  "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time "
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race quick continue declined frame [0-9]+ time ")
seconds_open(${log} waited)
# Its ten seconds, to within a frame.
if(waited LESS 996 OR waited GREATER 1004)
  message(FATAL_ERROR "the countdown ran out ${waited} hundredths of a second after the panel opened, not ten seconds; see ${log}")
endif()

seed_balances(${scratch}/third/home 0 2)
run_quick(hurry third 1134 ${RACE_INPUTS}/play-quick-continue-hurry.txt)
set(log ${scratch}/third/hurry.log)
expect_once_in_order("${output}" ${log} ${first_continue}
  "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time "
  "sample-race quick continue hurried to 2 frame [0-9]+\n"
  "sample-race quick continue hurried to 3 frame [0-9]+\n"
  "sample-race quick continue hurried to 4 frame [0-9]+\n"
  "sample-race place 4 frame [0-9]+\n"
  "sample-race quick continue declined frame [0-9]+ time ")
seconds_open(${log} hurried)
# Three taps early on: the rest of the countdown runs four times as fast.
math(EXPR quarter "${waited} / 4")
math(EXPR third "${waited} / 3")
if(hurried LESS quarter OR NOT hurried LESS third)
  message(FATAL_ERROR "the hurried countdown ran out after ${hurried} hundredths of a second, the unhurried one after ${waited}; see ${log}")
endif()

# The whole game in German: the quick continue's labels from the string table.
set(WORK ${scratch}/german)
seed_balances(${WORK}/home 250 2)
set(run_language LANGUAGE=de)
screenshot_arguments(shots sample-race-quick-de quick:1053)
run_headless_player("the sample game's looped road in German" ${scratch}/game 1058 ${WORK}/german.log
  --input ${GAME_INPUTS}/play-quick-continue.txt ${shots})
set(log ${WORK}/german.log)
expect_none(${log} "Debug:LogError" "Localization: no " "\\[\\[[a-z_]+\\]\\]")
expect_only_startup_warning("${output}" ${log})
expect_once_in_order("${output}" ${log} "LevelRaceLaunch: race starts: SampleRace" ${first_continue}
  "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time ")

check_picture(${scratch}/first/sample-race-quick-quick.png ${REFERENCES}/sample-race-quick-continue.png)
check_picture(${scratch}/first/sample-race-quick-countdown.png ${REFERENCES}/sample-race-quick-continue-countdown.png)
check_picture(${scratch}/german/sample-race-quick-de-quick.png ${REFERENCES}/sample-race-quick-continue-de.png)
message(STATUS "the quick continue paid (counted back in), fell short, ran out and hurried; its labels showed in German")
