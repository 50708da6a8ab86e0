# Runs the sample race (build/race) headless at a fixed step with its keys
# and two taps on the HUD's ability gauge (content/race/SampleRaceHudInput.txt)
# and checks the game's HUD from the lines the level's HUD log writes: the
# gauge shown empty from the start, the overlay uncovered, a proximity
# marker once the computer racers are close behind the player, the timer
# slots and the player's meter there, each tap on the gauge reaching the
# game through the toolkit's touch router and refused (the player's racer
# holds no ability charge) without touching the race, which goes on to its
# finish. The racers' road holds a threat before its barrier: the game's
# threat zone warns the player's HUD while its racer rides through it, and
# the warning lingers a moment after. The frame after the second tap and a
# frame with the warning shown must match their stored references
# (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys and taps> -DWORK=<scratch folder> -P SampleRaceHud.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1994)
set(picture sample-race-hud-meters)
set(picture_frame 274)
set(threat_picture sample-race-hud-threat)
set(threat_frame 364)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/sample-race-hud.log)
run_headless_player("the sample race with taps on its HUD" ${RACE} ${frames} ${log}
  --input ${INPUT} --screenshot ${picture_frame}:${WORK}/${picture}.png
  --screenshot ${threat_frame}:${WORK}/${threat_picture}.png)

function(hud_lines pattern var)
  string(REGEX MATCHALL "sample-hud ${pattern}" found "${output}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# What the HUD shows at the start: the player's meter following the player's
# racer, the gauge empty, no marker, the overlay covering the race as it
# comes up and uncovered once the race is set up, both timer slots, the
# meter, the threat warning and the special ability's button there; the
# button's tap area shows once the race has started.
expect_once_in_order("${output}" ${log}
  "sample-hud player meter follows the racer tagged Player frame 1\n"
  "sample-hud gauge shown fill 0.00 frame 1\n" "sample-hud proximity markers none frame 1\n"
  "sample-hud fade overlay covered frame 1\n"
  "sample-hud fade overlay uncovering frame [0-9]+\n"
  "sample-hud fade overlay uncovered frame [0-9]+\n"
  "RaceSession: race started\n")
foreach(part "timer slot 0" "timer slot 1" "player meter" "threat warning" "ability button ability_special waiting")
  hud_lines("${part} [^\n]* frame 1\n" found)
  if(found STREQUAL "")
    message(FATAL_ERROR "the HUD shows no ${part} at the start; see ${log}")
  endif()
endforeach()

hud_lines("ability button ability_special taps fill 0.00 frame [0-9]+" ready)
if(ready STREQUAL "")
  message(FATAL_ERROR "the ability button never showed its tap area; see ${log}")
endif()

# The computer racers come close behind the player once the gate has spread
# them: the proximity bar shows a marker.
hud_lines("proximity markers Proximity Marker [A-C][^\n]*" markers)
if(markers STREQUAL "")
  message(FATAL_ERROR "the proximity bar never showed a marker; see ${log}")
endif()

# Each tap is answered once, after its finger lifted (12 and 92 frames into
# the race), and nothing is used.
hud_lines("ability [a-z]+ frame [0-9]+" answers)
list(LENGTH answers count)
if(NOT count EQUAL 2 OR NOT answers MATCHES "^sample-hud ability refused frame ([0-9]+);sample-hud ability refused frame ([0-9]+)$")
  message(FATAL_ERROR "the gauge's taps were answered \"${answers}\", not refused twice; see ${log}")
endif()
set(first_answer ${CMAKE_MATCH_1})
set(second_answer ${CMAKE_MATCH_2})
logged_frame(started "${output}" "sample-race started" "the race did not start" ${log})
math(EXPR first_answer "${first_answer} - ${started}")
math(EXPR second_answer "${second_answer} - ${started}")
if(first_answer LESS 12 OR first_answer GREATER 20 OR second_answer LESS 92 OR second_answer GREATER 100)
  message(FATAL_ERROR "the gauge's taps were answered ${first_answer} and ${second_answer} frames into the race, not right after them; see ${log}")
endif()

# The taps leave the race alone: the same steering, coins and finish.
string(REGEX MATCHALL "sample-race (right|left|jump) frame [0-9]+ from lane [0-9]" steering "${output}")
string(REGEX REPLACE " frame [0-9]+" "" steering "${steering}")
if(NOT steering STREQUAL "sample-race right from lane 1;sample-race left from lane 2;sample-race jump from lane 1")
  message(FATAL_ERROR "with the taps the player's steering was \"${steering}\"; see ${log}")
endif()
expect_once_in_order("${output}" ${log} "sample-race coins 3 balance 3" "sample-race place 1 frame")

# The game's own threat zone, not a test's events, opens and closes the
# player's warning: shown from the frame its racer rides in, still shown at
# the picture's frame, gone a moment after the racer leaves the zone.
string(REGEX MATCH "ThreatZone: Player rides into Threat Zone\n(.*\n)?sample-hud threat warning shown frame ([0-9]+)\n" opened "${output}")
if(opened STREQUAL "")
  message(FATAL_ERROR "the race's threat zone never showed the player's warning; see ${log}")
endif()
set(shown_frame ${CMAKE_MATCH_2})
string(REGEX MATCH "ThreatZone: Player leaves Threat Zone\n(.*\n)?sample-hud threat warning hidden frame ([0-9]+)\n" closed "${output}")
if(closed STREQUAL "")
  message(FATAL_ERROR "the player's warning stayed after its racer left the threat zone; see ${log}")
endif()
set(hidden_frame ${CMAKE_MATCH_2})
if(NOT shown_frame LESS_EQUAL threat_frame OR NOT threat_frame LESS hidden_frame)
  message(FATAL_ERROR "the warning showed from frame ${shown_frame} to ${hidden_frame}, not at the picture's frame ${threat_frame}; see ${log}")
endif()
expect_none(${log} "hud-events")

foreach(name ${picture} ${threat_picture})
  set(shot ${WORK}/${name}.png)
  set(reference ${REFERENCES}/${name}.png)
  expect_player_shadow(${shot})
  if(MODE STREQUAL "refresh")
    file(COPY_FILE ${shot} ${reference})
    message(STATUS "stored ${reference}")
    continue()
  endif()
  same_picture(${shot} ${reference})
endforeach()
