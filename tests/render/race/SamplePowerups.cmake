# Runs the sample race (build/race) headless at a fixed step with the
# power-up keys (content/race/PowerupRaceInput.txt): the race's power-up
# manager hands the track's power-up spots their pick-ups (the boost, the
# shield and the magnet, each once); the computer racers of the first driver
# kind fire their projectile as the start gate releases them, and it ends
# without touching a racer; the player takes the magnet before the coins and
# is credited a coin of their lane from the next one; the player takes the
# boost (its speed above the race's while it runs, then back to it) and the
# shield, and runs into the barrier of the third lane: the shield smashes it
# and the player is not knocked out, and the player still wins the race. The
# frames of the projectiles, the magnet by the coins, the boost with its aura
# (the race camera leaving trails behind what moves while the player's boost
# runs), the shield and the smashed barrier must match their stored
# references (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> [-DINPUT=<scripted keys>] -P SamplePowerups.cmake
if(NOT DEFINED INPUT)
  get_filename_component(INPUT ${CMAKE_CURRENT_LIST_DIR}/../../../content/race/PowerupRaceInput.txt ABSOLUTE)
endif()
set(step 0.0166666667)
set(size 320x240)
set(frames 2074)
# The player blinks while protected after the go and after a pick-up: the
# projectiles and the magnet are shot in frames where it shows.
set(stages fire:195 magnet:292 boost:366 shield:396 smash:408)
set(tolerance 8)
set(log ${WORK}/sample-powerups.log)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-powerups ${stages})
list(PREPEND shots --input ${INPUT})
run_headless_player("the sample race" ${RACE} ${frames} ${log} ${shots})

# The lines of the power-up log matching the pattern, in order.
function(powerup_lines pattern var)
  string(REGEX MATCHALL "sample-powerups ${pattern}" found "${output}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

function(expect_count pattern count what)
  powerup_lines("${pattern}" found)
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${what}: ${n} times, not ${count} (${found}); see ${log}")
  endif()
endfunction()

# The frame of the one line matching the pattern, into var.
function(frame_of pattern var)
  powerup_lines("${pattern} frame [0-9]+" found)
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "\"${pattern}\" logged ${n} times, not once (${found}); see ${log}")
  endif()
  string(REGEX REPLACE ".* frame " "" frame "${found}")
  set(${var} ${frame} PARENT_SCOPE)
endfunction()

# The manager granted each spot's kind once: the boost (kind 0), the
# shield (kind 1) and the magnet (kind 2), and nothing else but the magnet
# the rival's piece after the ramp asks for beside the road.
powerup_lines("manager [0-9.]+ \\| [^\n]*" granted)
string(REGEX REPLACE "sample-powerups manager [0-9.]+ \\| " "" granted "${granted}")
string(REGEX REPLACE " frame [0-9]+" "" granted "${granted}")
list(SORT granted)
if(NOT granted STREQUAL "granted PowerupB;granted PowerupC;granted PowerupD;granted PowerupD")
  message(FATAL_ERROR "the power-up manager's grants were \"${granted}\", not the boost, the shield and the magnet; see ${log}")
endif()

# The magnet: taken in the coins' lane (the second) just before them; the
# player then steps into the third lane, and a coin of the second is still
# credited while the magnet runs; no coin is credited after it ran out.
frame_of("Player takes magnet" magnet_taken)
frame_of("Player magnet on" magnet_on)
frame_of("Player magnet off" magnet_off)
if(NOT magnet_taken EQUAL magnet_on OR NOT magnet_on LESS magnet_off)
  message(FATAL_ERROR "the magnet was taken on frame ${magnet_taken}, on from ${magnet_on} to ${magnet_off}; see ${log}")
endif()
powerup_lines("Player credited a coin in lane 2 magnet on frame [0-9]+" neighbour)
if(NOT neighbour MATCHES "frame ([0-9]+)")
  message(FATAL_ERROR "no coin of the second lane was credited to the player in the third with its magnet on; see ${log}")
endif()
if(CMAKE_MATCH_1 LESS magnet_on OR NOT CMAKE_MATCH_1 LESS magnet_off)
  message(FATAL_ERROR "the coin of the next lane was credited on frame ${CMAKE_MATCH_1}, not while the magnet ran; see ${log}")
endif()
expect_count("[A-Za-z0-9]+ credited a coin in lane [0-9-]+ magnet off" 0 "a coin was credited without the magnet")

# Two computer racers use their ability: each fires its projectile once
# the gate has released the racers, and each projectile ends touching no one.
frame_of("Computer1 fires its power-up" fired_first)
frame_of("Computer3 fires its power-up" fired_second)
logged_frame(released "${output}" "sample-race released" "the start gate did not release the racers" ${log})
if(fired_first LESS released OR fired_second LESS released)
  message(FATAL_ERROR "a computer racer fired on frame ${fired_first} or ${fired_second}, before the release on frame ${released}")
endif()
expect_count("projectile of Computer[13] ends" 2 "the projectiles ended")
expect_count("projectile of [A-Za-z0-9]+ hits" 0 "a projectile hit a racer")
# Each projectile shows its kind's model, from the visuals its launcher
# loaded from the level's resources (the fire picture shows them).
expect_count("projectile of Computer[13] placed, kind RacerKind2 visuals RacerKind2 model Projectile Model\\(Clone\\) frame"
             2 "the projectiles placed with their kind's visuals")
expect_count("projectile of [A-Za-z0-9]+ placed" 2 "the projectiles placed")

# The boost: the player's follower runs above the race's speed while it
# lasts and is back at it afterwards, before the finish.
powerup_lines("Player boost starts, speed [0-9.]+ race speed [0-9.]+ frame [0-9]+" started)
if(NOT started MATCHES "speed ([0-9.]+) race speed ([0-9.]+) frame ([0-9]+)$")
  message(FATAL_ERROR "the player's boost did not start once (${started}); see ${log}")
endif()
set(race_speed ${CMAKE_MATCH_2})
set(boost_started ${CMAKE_MATCH_3})
string(REGEX REPLACE "\\..*" "" race_units "${race_speed}")
powerup_lines("Player boost ends, highest speed [0-9.]+ frame [0-9]+" ended)
if(NOT ended MATCHES "highest speed ([0-9.]+) frame ([0-9]+)$")
  message(FATAL_ERROR "the player's boost did not end once (${ended}); see ${log}")
endif()
set(highest ${CMAKE_MATCH_1})
set(boost_ended ${CMAKE_MATCH_2})
math(EXPR boosted_above "${race_units} * 12 / 10")
if(NOT highest GREATER ${boosted_above})
  message(FATAL_ERROR "the boost took the player to ${highest}, not above ${boosted_above} (the race's ${race_speed}); see ${log}")
endif()
powerup_lines("Player speed back to [0-9.]+ frame [0-9]+" back)
if(NOT back MATCHES "back to ([0-9.]+) frame ([0-9]+)$")
  message(FATAL_ERROR "the player's speed did not come back once (${back}); see ${log}")
endif()
set(back_speed ${CMAKE_MATCH_1})
set(back_frame ${CMAKE_MATCH_2})
if(back_speed GREATER ${race_units}.5 OR back_speed LESS ${race_units} OR back_frame LESS boost_ended)
  message(FATAL_ERROR "the player's speed came back to ${back_speed} on frame ${back_frame}, not to the race's ${race_speed} after the boost; see ${log}")
endif()
if(NOT output MATCHES "sample-race finish 1 Player frame ([0-9]+)\n" OR NOT CMAKE_MATCH_1 GREATER back_frame)
  message(FATAL_ERROR "the player did not win the race after its boost was over; see ${log}")
endif()

# The shield: taken after the boost, up when the player runs into the
# barrier, which it smashes; the player is never knocked out.
frame_of("Player takes shield" taken)
frame_of("Player shield up" shield_up)
frame_of("Player smashes an obstacle, protected True shielded True" smashed)
if(NOT taken EQUAL shield_up OR NOT boost_started LESS taken OR NOT shield_up LESS smashed OR NOT boost_ended LESS smashed)
  message(FATAL_ERROR "boost on frame ${boost_started} to ${boost_ended}, shield taken on ${taken} and up on ${shield_up}, "
                      "barrier smashed on ${smashed}: not in this order; see ${log}")
endif()
expect_count("Player smashes" 1 "the player smashed a barrier")
expect_count("[A-Za-z0-9]+ knocked out" 0 "a racer was knocked out")
expect_once_in_order("${output}" ${log} "sample-race hit Player frame ${smashed}\n" "sample-race place 1 frame")

foreach(name boost shield)
  expect_player_shadow(${WORK}/sample-powerups-${name}.png)
endforeach()
foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  set(shot ${WORK}/sample-powerups-${name}.png)
  set(reference ${REFERENCES}/sample-powerups-${name}.png)
  check_picture(${shot} ${reference})
endforeach()
