# The race as the player plays it, twice headless at a fixed step: the race
# on its own (build/race) with content/race/fire-race.txt, which fires with
# the action key, and the whole game (build/sample-game) from the menu with
# content/menu/inputs/play-race-fire.txt, then back to the menu from the
# results. In the race on its own: the player takes
# the charge pick-up, the HUD grants its use, the player's launcher fires and
# its projectile hits a computer racer, which is knocked to a stop; the
# computer racers of the first driver kind use their ability at the release
# and a computer racer changes lane to pass a barrier; the player's boost
# takes its speed above the race's while it runs and back to it after; the
# shield, taken after the boost, smashes the third lane's barrier and the
# player is never knocked out; the player wins. In the whole game the same,
# from the race launched from the menu to its results and the way back to
# the menu: a computer racer takes the first charge, the player the one
# beyond the ramp, and the gauge's tap fires it.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder> -DGAME=<game folder>
#         -DRACE_INPUT=<fire-race.txt> -DGAME_INPUT=<play-race-fire.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRacePlay.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The frame of the one line matching the pattern, into var.
function(frame_of pattern var)
  string(REGEX MATCHALL "${pattern} frame [0-9]+\n" found "${output}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "\"${pattern}\" logged ${n} times, not once (${found}); see ${log}")
  endif()
  string(REGEX REPLACE ".* frame ([0-9]+)\n" "\\1" frame "${found}")
  set(${var} ${frame} PARENT_SCOPE)
endfunction()

function(expect_count pattern count what)
  string(REGEX MATCHALL "${pattern}" found "${output}")
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${what}: ${n} times, not ${count} (${found}); see ${log}")
  endif()
endfunction()

# The player's fire (how names the way it fires).
function(check_fire how)
  # The charge first, then the HUD's grant and the launcher's shot, then
  # the hit on a computer racer, which stops.
  frame_of("sample-powerups Player takes charge" charged)
  frame_of("sample-hud ability used" used)
  frame_of("sample-powerups Player fires its power-up" fired)
  expect_count("sample-hud ability refused" 0 "the HUD refused the player's ability")
  if(NOT charged LESS used OR fired LESS used)
    message(FATAL_ERROR "the charge taken on frame ${charged}, the ability granted on ${used}, the player fired on ${fired} (${how}): "
                        "not in this order; see ${log}")
  endif()
  string(REGEX MATCHALL "sample-powerups projectile of Player hits [A-Za-z0-9]+ frame [0-9]+\n" hits "${output}")
  list(LENGTH hits n)
  if(NOT n EQUAL 1 OR NOT hits MATCHES "hits (Computer[0-9]+) frame ([0-9]+)")
    message(FATAL_ERROR "the player's projectile hit \"${hits}\", not one computer racer; see ${log}")
  endif()
  set(victim ${CMAKE_MATCH_1})
  set(hit ${CMAKE_MATCH_2})
  if(NOT fired LESS hit)
    message(FATAL_ERROR "${victim} was hit on frame ${hit}, not after the player fired on ${fired}; see ${log}")
  endif()
  frame_of("sample-powerups ${victim} speed 0.0 after the hit" stopped)
  # The player's projectile shows the kind's model from the visuals its
  # launcher loaded from the level's resources.
  frame_of("sample-powerups projectile of Player placed, kind RacerKind2 visuals RacerKind2 model Projectile Model\\(Clone\\)"
           placed)
  if(NOT fired LESS_EQUAL placed OR NOT placed LESS hit)
    message(FATAL_ERROR "the player's projectile was placed on frame ${placed}, not between its fire on ${fired} and its hit on ${hit}; "
                        "see ${log}")
  endif()
  expect_count("sample-powerups projectile of Computer[0-9]+ hits" 0 "a computer racer's projectile hit a racer")
endfunction()

# What both runs must show: the computer racers' start, the player's boost
# and shield, the barrier smashed and the win.
function(check_race_play)
  # The computer racers: those of the first driver kind fire after the
  # release.
  logged_frame(released "${output}" "sample-race released" "the start gate did not release the racers" ${log})
  frame_of("sample-powerups Computer1 fires its power-up" first)
  if(first LESS released)
    message(FATAL_ERROR "Computer1 fired on frame ${first}, before the release on ${released}; see ${log}")
  endif()

  # The boost: above the race's speed while it runs, back to it afterwards.
  if(NOT output MATCHES "sample-powerups Player boost starts, speed [0-9.]+ race speed ([0-9]+)\\.[0-9]+ frame ([0-9]+)\n")
    message(FATAL_ERROR "the player's boost did not start; see ${log}")
  endif()
  set(race_units ${CMAKE_MATCH_1})
  set(boost_started ${CMAKE_MATCH_2})
  if(NOT output MATCHES "sample-powerups Player boost ends, highest speed ([0-9]+)\\.[0-9]+ frame ([0-9]+)\n")
    message(FATAL_ERROR "the player's boost did not end; see ${log}")
  endif()
  set(highest ${CMAKE_MATCH_1})
  set(boost_ended ${CMAKE_MATCH_2})
  math(EXPR boosted_above "${race_units} * 12 / 10")
  if(NOT highest GREATER_EQUAL ${boosted_above} OR NOT boost_started LESS boost_ended)
    message(FATAL_ERROR "the boost took the player to ${highest}, not above ${boosted_above} (the race's ${race_units}); see ${log}")
  endif()
  if(NOT output MATCHES "sample-powerups Player speed back to ([0-9]+)\\.([0-9]) frame ([0-9]+)\n")
    message(FATAL_ERROR "the player's speed did not come back after the boost; see ${log}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL race_units OR CMAKE_MATCH_2 GREATER 5 OR CMAKE_MATCH_3 LESS boost_ended)
    message(FATAL_ERROR "the player's speed came back to ${CMAKE_MATCH_1}.${CMAKE_MATCH_2} on frame ${CMAKE_MATCH_3}, "
                        "not to the race's ${race_units} after the boost ended on ${boost_ended}; see ${log}")
  endif()

  # The shield: taken after the boost started, up when the player runs into
  # the barrier, which it smashes; no racer is knocked out.
  frame_of("sample-powerups Player shield up" shield_up)
  frame_of("sample-powerups Player smashes an obstacle, protected True shielded True" smashed)
  if(NOT boost_started LESS shield_up OR NOT shield_up LESS smashed)
    message(FATAL_ERROR "boost on frame ${boost_started}, shield up on ${shield_up}, barrier smashed on ${smashed}: "
                        "not in this order; see ${log}")
  endif()
  expect_count("sample-powerups [A-Za-z0-9]+ knocked out" 0 "a racer was knocked out")
  frame_of("sample-race finish 1 Player" won)
  if(NOT smashed LESS won)
    message(FATAL_ERROR "the player won on frame ${won}, before smashing the barrier on ${smashed}; see ${log}")
  endif()
  expect_none(${log} "read before the record was initialised" "Only custom filters can be played")
endfunction()

# The race on its own, the action key firing.
set(log ${WORK}/race.log)
file(MAKE_DIRECTORY ${WORK}/race-home/home)
set(WORK_HOME ${WORK})
set(WORK ${WORK_HOME}/race-home)
run_headless_player("the sample race" ${RACE} 1994 ${log} --input ${RACE_INPUT})
set(WORK ${WORK_HOME})
# On its own a computer racer passes a barrier by changing lane.
expect_computer_passes_barrier("${output}" ${log})
check_fire("the action key")
check_race_play()

# The whole game from the menu, the gauge's tap firing; the pictures.
set(log ${WORK}/game.log)
file(MAKE_DIRECTORY ${WORK}/game-home/home)
set(shots --input ${GAME_INPUT})
set(WORK ${WORK_HOME}/game-home)
run_headless_player("the sample game" ${GAME} 2823 ${log} ${shots})
set(WORK ${WORK_HOME})
# In the whole game the start gate spreads a computer racer into the fourth
# lane ahead of the player whatever lane the player rides at the release,
# and that racer takes the first charge. The player, left on the release and
# then into the fourth lane, takes the boost and the shield, smashes the
# barrier, takes the charge of the straight beyond the ramp, fires it with a
# tap on the HUD's ability gauge and wins.
check_fire("the gauge's tap")
check_race_play()
expect_once_in_order("${output}" ${log}
  "sample-race left frame [0-9]+ from lane 1\n"
  "sample-powerups Computer[0-9] takes charge frame [0-9]+\n"
  "sample-powerups Player takes shield frame [0-9]+\n"
  "sample-powerups Player smashes an obstacle"
  "sample-powerups Player takes charge frame [0-9]+\n"
  "sample-powerups Player fires its power-up frame [0-9]+\n"
  "sample-race finish 1 Player frame [0-9]+\n")
expect_once_in_order("${output}" ${log}
  "sample-race started frame [0-9]+\n"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
string(FIND "${output}" "sample-race results screen shown" at_results)
string(SUBSTRING "${output}" ${at_results} -1 after_results)
if(NOT after_results MATCHES "sample-game menu shown in frame [0-9]+, ")
  message(FATAL_ERROR "the results' menu button did not lead back to the menu; see ${log}")
endif()
