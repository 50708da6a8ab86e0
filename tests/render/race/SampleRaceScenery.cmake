# The race's roadside scenery: the game's additive level loader in the race
# level streams the scenery level in and hides its stand-in; the flag poles
# come with it, each pole's hoist started by the game's animation randomizer
# at its own speed and time, and once hoisted every flag flies at the top of
# its pole. A picture of the flags beside the road, and the log clean of
# warnings and errors. Then the scenery level missing: one error names it,
# no pole comes and the player still wins. Last the whole game: the race
# reached from the menu streams the same scenery, the game's sixth level.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DGAME=<game folder> -DGAME_INPUT=<play-race.txt>
#         -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceScenery.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1934)
set(tolerance 8)
set(stages flags:284)
set(poles 16)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-race-scenery ${stages})
list(PREPEND shots --input ${INPUT})
set(log ${WORK}/sample-race-scenery.log)
run_headless_player("the race with its scenery" ${RACE} ${frames} ${log} ${shots})

expect_once_in_order("${output}" ${log}
  "AdditiveLevelLoader: RaceScenery at [0-9.]+\n"
  "sample-scenery stand-in hidden frame 1\n"
  "sample-scenery Flag Pole 1 state Flag Hoist "
  "sample-scenery Flag Pole ${poles} state Flag Hoist "
  "sample-scenery Flag Pole 1 flag at 4\\.40 frame "
  "sample-race finish 1 Player frame [0-9]+\n")

# Each pole's state as the randomizer left it: a speed within the
# description's bounds and a time within the clip, not all of them alike.
string(REGEX MATCHALL "sample-scenery Flag Pole [0-9]+ state Flag Hoist speed [0-9.]+ time [0-9.]+ of [0-9.]+"
  states "${output}")
list(LENGTH states count)
if(NOT count EQUAL poles)
  message(FATAL_ERROR "${count} flag poles told their hoist, not ${poles}; see ${log}")
endif()
set(speeds)
set(times)
foreach(state IN LISTS states)
  string(REGEX MATCH "speed ([0-9.]+) time ([0-9.]+) of ([0-9.]+)" found "${state}")
  set(speed ${CMAKE_MATCH_1})
  set(time ${CMAKE_MATCH_2})
  if(NOT CMAKE_MATCH_3 STREQUAL "0.50")
    message(FATAL_ERROR "\"${state}\": the hoist is not the half-second clip; see ${log}")
  endif()
  if(speed LESS 0.75 OR speed GREATER 1.25)
    message(FATAL_ERROR "\"${state}\": the speed is outside 0.75 to 1.25; see ${log}")
  endif()
  # Read a frame after the randomizer's start: at most one step of the
  # fastest speed past the clip's end.
  if(time GREATER 0.53)
    message(FATAL_ERROR "\"${state}\": the time is past the clip; see ${log}")
  endif()
  list(APPEND speeds ${speed})
  list(APPEND times ${time})
endforeach()
list(REMOVE_DUPLICATES speeds)
list(REMOVE_DUPLICATES times)
list(LENGTH speeds distinct_speeds)
list(LENGTH times distinct_times)
if(distinct_speeds LESS 4 OR distinct_times LESS 4)
  message(FATAL_ERROR "the poles' speeds (${speeds}) or times (${times}) were not drawn at random; see ${log}")
endif()

string(REGEX MATCHALL "sample-scenery Flag Pole [0-9]+ flag at 4\\.40 frame" hoisted "${output}")
list(LENGTH hoisted count)
if(NOT count EQUAL poles)
  message(FATAL_ERROR "${count} of ${poles} flags fly at the top of their poles; see ${log}")
endif()

# No warning or error entry (the engine's entries end in their file's mark,
# a script's warnings and errors log through their own bindings), only the
# runtime's note on its version.
string(REGEX MATCHALL "[^\n]*\\(Filename: [^\n]*\n" entries "${output}")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "Filename: DebugBindings ")
    message(FATAL_ERROR "the race with its scenery logged an engine warning or error (${entry}); see ${log}")
  endif()
endforeach()
expect_none(${log} "Debug:Log(Warning|Error|Exception)")
string(REGEX MATCHALL "(^|\n)(WARNING|ERROR)[^\n]*" notes "${output}")
foreach(note IN LISTS notes)
  string(STRIP "${note}" note)
  message(FATAL_ERROR "the race with its scenery logged \"${note}\"; see ${log}")
endforeach()

foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  check_picture(${WORK}/sample-race-scenery-${name}.png ${REFERENCES}/sample-race-scenery-${name}.png)
endforeach()

# The scenery level missing: named in one error, no pole, the race won.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
spoil_file(${broken}/Data/level0 missing)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
set(run_errors "Level 'RaceScenery' \\(1\\) couldn't be loaded because it has not been added to the build settings")
run_headless_player("the race without its scenery" ${broken} ${frames} ${WORK}/sample-race-scenery-missing.log
  --input ${INPUT})
unset(run_errors)
string(REGEX MATCHALL "[^\n]*RaceScenery[^\n]*couldn't be loaded[^\n]*" errors "${output}")
list(LENGTH errors count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the missing scenery level was named in ${count} errors, not one; see ${WORK}/sample-race-scenery-missing.log")
endif()
expect_none(${WORK}/sample-race-scenery-missing.log "sample-scenery Flag Pole" "AdditiveLevelLoader: ")
if(NOT output MATCHES "sample-race finish 1 Player frame")
  message(FATAL_ERROR "the player did not win the race without its scenery; see ${WORK}/sample-race-scenery-missing.log")
endif()

# The whole game: the race from the menu brings its scenery along, hoisted.
set(log ${WORK}/sample-race-scenery-game.log)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
run_headless_player("the whole game's race with its scenery" ${GAME} 483 ${log} --input ${GAME_INPUT})
expect_once_in_order("${output}" ${log}
  "sample-scenery stand-in hidden frame [0-9]+\n"
  "sample-scenery Flag Pole 1 state Flag Hoist "
  "sample-scenery Flag Pole 1 flag at 4\\.40 frame ")
string(REGEX MATCHALL "sample-scenery Flag Pole [0-9]+ flag at 4\\.40 frame" hoisted "${output}")
list(LENGTH hoisted count)
if(NOT count EQUAL poles)
  message(FATAL_ERROR "in the whole game ${count} of ${poles} flags fly at the top of their poles; see ${log}")
endif()
expect_none(${log} "RaceScenery[^\n]*couldn't be loaded")
