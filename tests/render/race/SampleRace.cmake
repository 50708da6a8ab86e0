# Runs the sample race (build/race) headless at a fixed step with its
# scripted keys (content/race/SampleRaceInput.txt): the game's chain starts
# the race after the player's intro and the countdown, and the start gate
# stages it once; the player changes lane right
# and back, collects exactly the three coins of its lane and then the
# power-up, jumps over the barrier and lands (without the keys it runs into
# it), then rides up the ramp beyond, flies off its top and comes down on
# the road; a computer racer changes lane to pass a barrier its driver's
# forward sensor saw, and no racer runs into one; the finish line ends the race once and the
# podium's ranking holds all four racers once each, the first over the line
# first; the podium then shows; the session leaves the race with its results,
# the coins in the save and the coins mission completed, and a second run on
# that save starts with both; the results screen shows over the race,
# its HUD gone with the podium; the race overlay brings the steering buttons in at the release
# and closes once the race is over; every frame of the race's first second
# shows the lit 3D view, never a black one. The frames of the countdown
# (its 3 over the grid), the start's grid (seen through the camera
# director's own camera while the start gate has the main camera off, the
# four racers lined up on it), the
# start (its 0 over the racers riding off), the protected player blinking
# (its model off in one frame, back in the next), the lane change, the coins, the
# jump, the ramp, the finish, the podium, its last second and the results must
# match their stored references (MODE=compare), or become them
# (MODE=refresh).
# Then the race runs with its track bundle damaged and with it missing: each
# is reported by the file's name, the race does not start and the player
# does not crash.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> [-DINPUT=<scripted keys>] -P SampleRace.cmake
if(NOT DEFINED INPUT)
  get_filename_component(INPUT ${CMAKE_CURRENT_LIST_DIR}/../../../content/race/SampleRaceInput.txt ABSOLUTE)
endif()
set(step 0.0166666667)
set(size 320x240)
set(frames 2514)
# The game's chain starts the race on frame 174: the set-up hands it over,
# the player's intro plays (2.75 s at most), the countdown counts 3 to 0.
# The player is protected for its first second and blinks meanwhile (its
# model off for two frames, on for two): the start is shot where it shows,
# and the blink in a frame where it is off and the next, where it is back.
# The podium holds its riders on its steps until the results come over it
# (frame 2037): podium-held is its last second.
set(stages countdown:64 grid:183 start:195 blink-hidden:197 blink-shown:198 lane:219 coins:304 jump:367 ramp:390 finish:1920 podium:1984 podium-held:2029 results:2464)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "AssetBundleLoader: file://[^\n]*/broken/Data/Raw/race.bundle holds no bundle|TilesetBundleFiles: the track.s bundle [^\n]*/broken/Data/Raw/race.bundle is missing")

function(run_race folder frames log)
  run_headless_player("the sample race" ${folder} ${frames} ${log} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The lines of the log matching the pattern, in order.
function(race_lines pattern var)
  string(REGEX MATCHALL "sample-race ${pattern}" found "${output}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

function(expect_count pattern count what)
  race_lines("${pattern}" found)
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${what}: ${n} times, not ${count} (${found}); see ${WORK}/sample-race.log")
  endif()
endfunction()

# The lines (patterns) in this order in the log.
function(expect_in_order log)
  list(JOIN ARGN "\n(.*\n)?sample-race " pattern)
  if(NOT output MATCHES "sample-race ${pattern}\n")
    message(FATAL_ERROR "not in this order: ${ARGN}; see ${log}")
  endif()
endfunction()

screenshot_arguments(shots sample-race ${stages})
list(PREPEND shots --input ${INPUT})
# Every frame of the race's first second, from the go on; a stage's frame
# is its picture.
set(first_second)
foreach(frame RANGE 174 234)
  set(picture ${WORK}/first-second-${frame}.png)
  foreach(stage IN LISTS stages)
    if(stage MATCHES "^(.*):${frame}$")
      set(picture ${WORK}/sample-race-${CMAKE_MATCH_1}.png)
    endif()
  endforeach()
  if(picture MATCHES "first-second")
    list(APPEND shots --screenshot ${frame}:${picture})
  endif()
  list(APPEND first_second ${picture})
endforeach()
run_race(${RACE} ${frames} ${WORK}/sample-race.log ${shots})
set(first_race "${output}")
# The session's set-up hands the race over, the intro plays, the countdown
# shows its digits on screen and its go starts the race; the janitor collects
# before the session starts it.
# Run on its own, the level's start-up stores its twelve texts and reads them
# as the level wakes, before the race's set-up.
expect_once_in_order("${output}" ${WORK}/sample-race.log
  "LevelAloneStartup: SampleRace runs on its own: 12 texts stored, the strings in en, the tables, the counted items, the save, the asset table and the configuration read\n"
  # The missions set up as the level woke are written before the session reads the save again.
  "RaceSession: the missions' owed save written before the save is read again\n"
  "AssetSetLoader: the race is handed over; the intro plays\n"
  "AssetSetLoader: the intro is over; the countdown opens\n"
  "CountdownPanel: 3 frame [0-9]+\n"
  "CountdownPanel: 2 frame [0-9]+\n"
  "CountdownPanel: 1 frame [0-9]+\n"
  "CountdownPanel: 0 frame [0-9]+\n"
  "CountdownPanel: go frame 174\n"
  "MemoryJanitor: unloading unused assets\n"
  "RaceSession: race started\n"
  "sample-race started frame 174\n")
expect_race_level_up_once("${output}" ${WORK}/sample-race.log classic tileset_race)
# The player's racer is made with its three ability slots filled before
# the save's loadout marks the saved kinds ready.
expect_once_in_order("${output}" ${WORK}/sample-race.log
  "RacerLoadout: Racer_Player carries the abilities SprintAbility, GuardAbility, SprintAbility\n"
  "RaceSession: race started\n")
# Each computer racer's enabler switches its animators on as it starts, the
# player's never.
string(REGEX MATCHALL "sample-race [^\n]+'s animators switched on frame" enabled "${output}")
list(LENGTH enabled enabled_count)
if(enabled_count LESS 3 OR enabled MATCHES "sample-race Player's")
  message(FATAL_ERROR "the computer racers' animators were switched on as \"${enabled}\", not for each of the three alone; see ${WORK}/sample-race.log")
endif()
# The race overlay takes the steering in with the release, and closes a few
# frames after the race is over.
expect_once_in_order("${output}" ${WORK}/sample-race.log
  "CountdownPanel: go frame 174\n"
  "RaceOverlayScreen: race controls shown frame 174\n"
  "sample-race place 1 frame [0-9]+\n"
  "sample-race results frame [0-9]+"
  "RaceOverlayScreen: closed after the race frame [0-9]+\n")
# The countdown's picture shows its 3 on the race camera's view of the grid.
logged_frame(three "${output}" "CountdownPanel: 3" "the countdown showed no 3" ${WORK}/sample-race.log)
logged_frame(two "${output}" "CountdownPanel: 2" "the countdown showed no 2" ${WORK}/sample-race.log)
if(three GREATER 64 OR NOT two GREATER 64)
  message(FATAL_ERROR "the countdown showed its 3 from frame ${three} to ${two}, not on the picture's frame 64")
endif()
# The game's own classes read the track's bundle, follow the player with the
# race camera and play the finish cinematic as the player crosses the line.
expect_once_in_order("${output}" ${WORK}/sample-race.log
  "AssetBundleLoader: loaded file://[^\n]*/Data/Raw/race.bundle version 1\n"
  "CameraDirector: following Player\n"
  "CameraDirector: the cinematic plays frame [0-9]+\n"
  "sample-race finish 1 Player frame"
  "CameraDirector: the cinematic is over frame [0-9]+\n")
expect_count("staging" 1 "the start gate staged the start")
expect_count("released" 1 "the start gate released the racers")

# Right from the second lane, back left from the third, one jump from the
# second lane that rises and lands.
race_lines("(right|left|jump) frame [0-9]+ from lane [0-9]+" steering)
string(REGEX REPLACE " frame [0-9]+" "" steering "${steering}")
if(NOT steering STREQUAL "sample-race right from lane 1;sample-race left from lane 2;sample-race jump from lane 1")
  message(FATAL_ERROR "the player's steering was \"${steering}\"; see ${WORK}/sample-race.log")
endif()
expect_count("hit [A-Za-z0-9]+" 0 "a racer hit the barrier")
# The computer racers' opponent drivers steer them round the barriers.
expect_computer_passes_barrier("${output}" ${WORK}/sample-race.log)
race_lines("landed frame [0-9]+ highest [0-9.]+" landed)
list(LENGTH landed n)
string(REGEX REPLACE ".* highest " "" highest "${landed}")
if(NOT n EQUAL 1 OR NOT highest GREATER 1)
  message(FATAL_ERROR "the player did not jump and land once above a unit (${landed}); see ${WORK}/sample-race.log")
endif()

# Past the barrier the game's surface zone tracker lifts the player up the
# ramp in its lane (1.7 at the top: its anchors' rise and the ramp's lift);
# it flies off and comes down on the road after the jump's landing and
# before the finish.
race_lines("(ramp frame [0-9]+ from lane [0-9]+|off the ramp frame [0-9]+ highest [0-9.]+)" ramp)
set(ramp_highest 0)
if(ramp MATCHES "^sample-race ramp frame [0-9]+ from lane 1;sample-race off the ramp frame [0-9]+ highest ([0-9.]+)$")
  set(ramp_highest ${CMAKE_MATCH_1})
endif()
if(ramp_highest LESS 1.65)
  message(FATAL_ERROR "the player did not ride the ramp once and fly off its top (${ramp}); see ${WORK}/sample-race.log")
endif()
expect_in_order(${WORK}/sample-race.log "landed frame [0-9]+ highest [0-9.]+" "ramp frame [0-9]+ from lane 1"
  "off the ramp frame [0-9]+ highest [0-9.]+" "finish [0-9] Player frame [0-9]+")

# The player's lane holds a row of three coins, each credited to the player's
# balance, and then a power-up box.
race_lines("(coins [0-9]+ balance [0-9]+|collected [a-z_]+)" collected)
if(NOT collected STREQUAL "sample-race coins 1 balance 1;sample-race coins 2 balance 2;sample-race coins 3 balance 3;sample-race collected pickup_boost")
  message(FATAL_ERROR "the player collected \"${collected}\", not three coins and then a power-up; see ${WORK}/sample-race.log")
endif()

# The race ends once, with the player's place; the ranking holds the four
# racers once each and starts with those over the line before the player.
expect_count("place [0-9]" 1 "the race ended")
race_lines("finish [0-9] [A-Za-z0-9]+" crossings)
race_lines("place [0-9]" place)
string(REPLACE "sample-race place " "" place "${place}")
race_lines("ranking [^\n]*" ranking)
string(REPLACE "sample-race ranking " "" ranked "${ranking}")
string(REPLACE "," ";" ranked "${ranked}")
set(sorted ${ranked})
list(SORT sorted)
if(NOT sorted STREQUAL "Computer1;Computer2;Computer3;Player")
  message(FATAL_ERROR "the ranking \"${ranking}\" does not hold the four racers once each; see ${WORK}/sample-race.log")
endif()
list(FIND ranked Player position)
math(EXPR position "${position} + 1")
if(NOT position EQUAL place)
  message(FATAL_ERROR "the player is ${position} in the ranking \"${ranking}\" but ended the race in place ${place}")
endif()
# (RANGE 1 0 would count down, so a first place checks no one before it.)
math(EXPR before "${place} - 1")
if(before GREATER 0)
  foreach(i RANGE 1 ${before})
    math(EXPR k "${i} - 1")
    list(GET crossings ${k} crossing)
    list(GET ranked ${k} racer)
    if(NOT crossing MATCHES " ${racer}$")
      message(FATAL_ERROR "the ranking \"${ranking}\" does not follow the finish crossings (${crossings})")
    endif()
  endforeach()
endif()
expect_count("podium frame [0-9]+" 1 "the podium showed")
message(STATUS "place ${place}; ${ranking}")

# The session leaves the race with its results once; the coins mission
# (three coins) is open at the start and completed in the save at the end.
expect_count("results frame" 1 "the race left with its results")
# The results screen follows, with no way to a menu this build lacks: the
# game's race screen made it at the level's start and shows it when the
# session asks.
expect_count("results screen shown frame [0-9]+ without the way back to Menu" 1 "the results screen showed")
expect_once_in_order("${output}" ${WORK}/sample-race.log
  "RaceScreen: the results screen is ready without the way back to Menu\n"
  "sample-race results frame [0-9]+"
  "RaceScreen: the results screen shown frame [0-9]+\n"
  "sample-race results screen shown frame [0-9]+ without")
expect_in_order(${WORK}/sample-race.log
  "saved coins 0 at the start" "mission sample_coins open True \\[\\] completed False at the start"
  "results frame [0-9]+ coins 3 saved 3" "mission sample_coins open False \\[\\] completed True at the results")

# A second run on the same save starts with the coins and the completed
# mission, and adds this race's coins to them.
run_race(${RACE} ${frames} ${WORK}/sample-race-again.log --input ${INPUT})
expect_in_order(${WORK}/sample-race-again.log
  "saved coins 3 at the start" "mission sample_coins open False \\[\\] completed True at the start"
  "results frame [0-9]+ coins 3 saved 6")

# The start gate's release has the main camera off for a while; the camera
# director's start sequence shows the grid meanwhile, so each frame of the
# first second shows the sky over the lit ground beside the road, where
# no HUD control lies.
foreach(picture IN LISTS first_second)
  execute_process(COMMAND ${COMPARE} --darker 0,110,60,30:0,0,120,30 ${picture}
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "a frame of the race's first second shows no lit 3D view: ${compared}")
  endif()
endforeach()
# The race run on its own keeps its play mode in the scene.
if(NOT first_race MATCHES "PlayModeHolder: the scene's play mode is single_race\n")
  message(FATAL_ERROR "the race's scene holds no play mode; see ${WORK}/sample-race.log")
endif()
# The go protects the player for a second: its rider and mount blink from
# the go on and show again once the protection has run out.
if(NOT first_race MATCHES "RacerController: Player blinks its 2 model parts, frame 174\n"
   OR NOT first_race MATCHES "RacerController: Player shown again, frame ([0-9]+)\n" OR NOT CMAKE_MATCH_1 EQUAL 236)
  message(FATAL_ERROR "the player did not blink from the go (174) to 236; see ${WORK}/sample-race.log")
endif()
expect_player_shadow(${WORK}/sample-race-lane.png)
# The winner's raised arm shades the top step of the podium.
expect_shadow_under_racer(${WORK}/sample-race-podium.png 143,98,9,1 140,100,16,3)
foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  set(shot ${WORK}/sample-race-${name}.png)
  set(reference ${REFERENCES}/sample-race-${name}.png)
  check_picture(${shot} ${reference})
endforeach()
if(MODE STREQUAL "refresh")
  return()
endif()

# Without the keys the player stays in its lane and runs into the barrier.
run_race(${RACE} 495 ${WORK}/sample-race-no-jump.log)
race_lines("hit [A-Za-z0-9]+" hits)
if(NOT hits STREQUAL "sample-race hit Player")
  message(FATAL_ERROR "without a jump the barrier hit \"${hits}\", not the player once; see ${WORK}/sample-race-no-jump.log")
endif()

# A damaged and a missing track bundle: one error naming the file (the
# asset-bundle loader's for a file it cannot read, the tile-set loader's for
# one that is not there), the tile-set loader saying the race does not start.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
set(bundle ${broken}/Data/Raw/race.bundle)
foreach(case "damaged|AssetBundleLoader: file://[^\n]*/Data/Raw/race.bundle holds no bundle" "missing|TilesetBundleFiles: the track's bundle [^\n]*/Data/Raw/race.bundle is missing")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 named)
  spoil_file(${bundle} ${name})
  run_race(${broken} 300 ${WORK}/sample-race-${name}.log)
  if(NOT output MATCHES "TilesetBundleFiles: the track's bundle [^\n]*/Data/Raw/race.bundle is ${name}; the race does not start")
    message(FATAL_ERROR "the ${name} bundle was not reported by name; see ${WORK}/sample-race-${name}.log")
  endif()
  string(REPLACE ";" "," listed "${output}")
  string(REGEX MATCHALL "[^\n]*\nOrvexEngine.Debug:Internal_Log[^\n]*\nOrvexEngine.Debug:LogError" errors "${listed}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1 OR NOT errors MATCHES "^${named}")
    message(FATAL_ERROR "the ${name} bundle gave ${count} errors, not one naming it (${errors}); see ${WORK}/sample-race-${name}.log")
  endif()
  if(output MATCHES "sample-race (racers|started|staging|collected|finish|ranking)|AssetSetLoader: the race is handed over")
    message(FATAL_ERROR "the race started with its bundle ${name}; see ${WORK}/sample-race-${name}.log")
  endif()
endforeach()

# Sounds of the first run (the sample logs each sound a source starts; the
# mixer plays to the null sink): the four engines, one "go" for the four
# racers ready, at the countdown's go its sound and the track's music (the
# race's counted items name it), the player's coins and jump, its place's shot at the finish;
# every sound the race asks for is in the table and loads.
set(output "${first_race}")
foreach(check
    "sample-sound table [0-9]+ sounds\n#1#the sound table was read"
    "sample-sound emitter_1 plays frame [0-9]+ on (Player|Computer[123])\n#4#the racers' engines started"
    "sample-sound racer_ready plays#1#the racers' ready sound played"
    "RaceAudioDirector: the race's music music_world1_a for track classic\n#1#the director chose the track's music"
    "sample-sound music_world1_a plays frame [0-9]+ on Sound\n#1#the track's music started at the go"
    "sample-sound race_begun plays frame [0-9]+ on Sound\n#1#the go sounded"
    "sample-sound jump_[1-5] plays frame [0-9]+ on Player\n#1#the player's jump sounded"
    "sample-sound finish_first plays frame [0-9]+ on Sound\n#1#the player's first place sounded"
    "GameAudio: no sound#0#a sound missing from the table was asked for"
    "Sound [a-z_0-9]+: #0#a sound's clip failed")
  string(REPLACE "#" ";" check "${check}")
  list(GET check 0 pattern)
  list(GET check 1 count)
  list(GET check 2 what)
  string(REGEX MATCHALL "${pattern}" found "${output}")
  list(LENGTH found n)
  if(NOT n EQUAL count)
    message(FATAL_ERROR "${what}: ${n} times, not ${count}; see ${WORK}/sample-race.log")
  endif()
endforeach()
string(REGEX MATCHALL "sample-sound combo_[0-9]+ plays frame [0-9]+ on Player\n" coins "${output}")
list(LENGTH coins coins)
if(coins LESS 2 OR NOT output MATCHES "sample-sound combo_1 plays")
  message(FATAL_ERROR "the coins' rising series was not heard (${coins} sounds); see ${WORK}/sample-race.log")
endif()
