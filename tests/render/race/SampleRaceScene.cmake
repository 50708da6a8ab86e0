# Runs the sample race (build/race) headless at a fixed step and checks what
# the game's scene components beside the road and on the results do (the
# "sample-scene" lines of the level's scene log):
# - with its scripted keys (content/race/SampleRaceInput.txt): the
#   straight's banner scrolls its stripes evenly, the balloon far beside it
#   stands where the riser puts it for the camera's distance (a third of its
#   start height plus 300 less that distance), a goose's guided mover takes
#   up the first lane and turns it to face the player and its weighted clip
#   set gives it one of its two calls, each hay bale stands
#   mirrored or not and both ways are seen, the level's two-key table answers its entries (0 for a
#   pair it lacks), its flag starts cleared, the track's name is empty (the
#   race keeps no track record), and the winner's results show the gold
#   reward badge only;
# - without the jump (content/race/knockout-decline.txt): the knocked-out
#   player declines the continue, is placed fourth and the results show the
#   bronze badge only;
# - the whole game (build/sample-game, content/menu/inputs/play-race.txt): the race
#   level's trigger rules from the text pack fire once each at the start
#   where their conditions hold (not the past spring offer), and each cue
#   of the dusk set fires one of its two context rules at most: the first
#   cue the first rule, the next cue the second, later cues none.
# The frames of the banner, the balloon and both results must match
# their stored references (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder> -DGAME=<game folder>
#         -DINPUTS=<content/race> -DGAME_INPUT=<play-race.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRaceScene.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run on a fresh save of its own (WORK/name), its pictures there too.
function(run_race name frames input)
  set(WORK ${WORK}/${name})
  file(MAKE_DIRECTORY ${WORK}/home)
  screenshot_arguments(shots sample-race-scene ${ARGN})
  run_headless_player("the sample race (${name})" ${RACE} ${frames} ${WORK}.log --input ${input} ${shots})
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(scene_lines pattern var)
  string(REGEX MATCHALL "sample-scene ${pattern} frame [0-9]+" found "${output}")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# "12.34" as hundredths.
function(hundredths value var)
  string(REGEX REPLACE "^(-?)0*([0-9]*)\\.([0-9][0-9])$" "\\1\\2\\3" value "${value}")
  if(value STREQUAL "" OR value STREQUAL "-")
    set(value 0)
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

run_race(won 2514 ${INPUTS}/SampleRaceInput.txt banner:374 balloon:234 won:2464)
set(log ${WORK}/won.log)
if(NOT output MATCHES "sample-race place 1 frame [0-9]+\n")
  message(FATAL_ERROR "the player did not win the race; see ${log}")
endif()

# The banner's stripes scroll at its 0.5 a second: the offset of the
# nearest banner ahead grows by the same step between reports (a new
# banner coming into reach starts again from its own offset).
scene_lines("banner Banner Cloth offset [0-9.]+ speed [0-9.]+" banners)
set(previous "")
set(step_seen "")
set(even 0)
foreach(line IN LISTS banners)
  if(NOT line MATCHES "offset ([0-9.]+) speed 0\\.50 ")
    message(FATAL_ERROR "the banner scrolled at another speed (${line}); see ${log}")
  endif()
  hundredths(${CMAKE_MATCH_1} offset)
  if(NOT previous STREQUAL "" AND offset GREATER previous)
    math(EXPR this_step "${offset} - ${previous}")
    if(NOT step_seen STREQUAL "" AND NOT this_step EQUAL step_seen)
      message(FATAL_ERROR "the banner's stripes did not scroll evenly (${banners}); see ${log}")
    endif()
    set(step_seen ${this_step})
    math(EXPR even "${even} + 1")
  endif()
  set(previous ${offset})
endforeach()
if(even LESS 3)
  message(FATAL_ERROR "the banner was seen scrolling only ${even} times (${banners}); see ${log}")
endif()

# The balloon stands at (start - distance + 300) / 3 for the camera's
# distance from where it started, and rises and sinks as the camera goes
# (the log reads the camera up to a frame's ride later than the riser did:
# at most a third of a unit apart).
scene_lines("riser Balloon height -?[0-9.]+ start -?[0-9.]+ camera [0-9.]+" risers)
set(heights "")
foreach(line IN LISTS risers)
  if(NOT line MATCHES "height (-?[0-9.]+) start (-?[0-9.]+) camera ([0-9.]+) ")
    message(FATAL_ERROR "unreadable riser line ${line}")
  endif()
  hundredths(${CMAKE_MATCH_1} height)
  hundredths(${CMAKE_MATCH_2} start)
  hundredths(${CMAKE_MATCH_3} distance)
  math(EXPR expected "(${start} - ${distance} + 30000) / 3")
  math(EXPR off "${height} - ${expected}")
  if(off GREATER 35 OR off LESS -35)
    message(FATAL_ERROR "the balloon stood at ${height} hundredths, not ${expected}, for the camera ${distance} away (${line}); see ${log}")
  endif()
  list(APPEND heights ${height})
endforeach()
list(REMOVE_DUPLICATES heights)
list(LENGTH heights height_count)
if(height_count LESS 3)
  message(FATAL_ERROR "the balloon did not move with the camera (${risers}); see ${log}")
endif()

# The goose coming down the first lane: its guided mover waits for a node
# of that lane of the laid track, then keeps it on the lane at the lane's
# height and turns it round to face back up the lane, at the player.
scene_lines("guided Goose Mover on lane 0 [a-z]+ facing [0-9.]+ height -?[0-9.]+ x -?[0-9.]+ ahead [0-9.]+" geese)
if(NOT geese MATCHES "searching" OR NOT geese MATCHES "following")
  message(FATAL_ERROR "the goose's guided mover did not take up its lane (${geese}); see ${log}")
endif()
# The first report of its following may catch it still turning round.
set(turned 0)
foreach(line IN LISTS geese)
  if(line MATCHES "following facing ([0-9]+)\\.[0-9]+ height ([-0-9.]+) x ([-0-9.]+) ")
    set(facing ${CMAKE_MATCH_1})
    if(NOT turned AND facing LESS 120)
      set(facing 120)
    endif()
    set(turned 1)
    if(facing LESS 120 OR facing GREATER 180 OR NOT CMAKE_MATCH_2 STREQUAL "0.00" OR NOT CMAKE_MATCH_3 STREQUAL "-4.50")
      message(FATAL_ERROR "the guided goose stood off its lane or did not turn towards the player (${line}); see ${log}")
    endif()
  endif()
endforeach()

# The goose calls once as its piece is made: one of the two sounds of its
# weighted clip set, through the race's sound director.
string(REGEX MATCHALL "sample-sound emitter_[0-9]+ plays frame [0-9]+ on Goose\n" calls "${output}")
if(NOT calls MATCHES "^sample-sound emitter_[45] plays frame [0-9]+ on Goose\n$")
  message(FATAL_ERROR "the goose did not call once with a sound of its set (${calls}); see ${log}")
endif()
expect_none(${log} "Only custom filters can be played")

# Each hay bale stands mirrored or not, nothing else, and the race's
# random choice gives it both ways: a mirror that never (or always) turns
# its bale leaves them all alike.
scene_lines("mirror Hay Bale scale -?[0-9.]+" bales)
list(LENGTH bales bale_count)
if(bale_count LESS 2)
  message(FATAL_ERROR "only ${bale_count} hay bales were seen (${bales}); see ${log}")
endif()
set(ways)
foreach(line IN LISTS bales)
  if(NOT line MATCHES "scale (-1\\.00|1\\.00) ")
    message(FATAL_ERROR "a hay bale was scaled otherwise (${line}); see ${log}")
  endif()
  list(APPEND ways ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES ways)
list(LENGTH ways way_count)
if(NOT way_count EQUAL 2)
  message(FATAL_ERROR "every hay bale stood alike, scaled ${ways} (${bales}); see ${log}")
endif()

expect_once_in_order("${output}" ${log}
  "sample-scene table tileset_race 3 = 30 frame"
  "sample-scene table tileset_dusk 3 = 40 frame"
  "sample-scene table tileset_dusk 1 = 0 frame"
  "sample-scene flag cleared frame"
  "sample-scene track name \"Meadow Run\" frame"
  "sample-race place 1 frame"
  "sample-scene reward badges tier 3 place 1 shown Reward Gold frame")

run_race(declined 934 ${INPUTS}/knockout-decline.txt declined:924)
set(log ${WORK}/declined.log)
expect_once_in_order("${output}" ${log}
  "sample-race continue panel declined frame [0-9]+\n"
  "sample-scene reward badges tier 1 place 4 shown Reward Bronze frame")

set(log ${WORK}/game.log)
function(run_game)
  set(WORK ${WORK}/game)
  file(MAKE_DIRECTORY ${WORK}/home)
  run_headless_player("the sample game" ${GAME} 2903 ${log} --input ${GAME_INPUT})
  set(output "${output}" PARENT_SCOPE)
endfunction()
run_game()
expect_once_in_order("${output}" ${log}
  "Rule fired: race_welcome of kind TextRule\n"
  "Rule fired: season_bonus of kind ValueRule\n"
  "Rule fired: comeback_hint of kind TextRule\n"
  "Rule fired: dusk_arrival of kind ContextRule\n"
  "Rule fired: dusk_again of kind ContextRule\n")
expect_none(${log} "Rule fired: spring_offer" "Trigger rules:")
# The race session evaluates the rules with each cue's context, which is
# used up on the first rule it fires: the first cue fires dusk_arrival
# alone, the second dusk_again.
string(REGEX MATCHALL "RaceSession: the trigger rules are evaluated with the cue dusk\n|Rule fired: [a-z_]+ of kind ContextRule\n"
  contexts "${output}")
string(REPLACE "\n" "" contexts "${contexts}")
list(SUBLIST contexts 0 4 first_cues)
if(NOT first_cues STREQUAL "RaceSession: the trigger rules are evaluated with the cue dusk;Rule fired: dusk_arrival of kind ContextRule;RaceSession: the trigger rules are evaluated with the cue dusk;Rule fired: dusk_again of kind ContextRule")
  message(FATAL_ERROR "the dusk cues fired the context rules as \"${contexts}\"; see ${log}")
endif()

foreach(shot won/banner won/balloon won/won declined/declined)
  string(REGEX REPLACE ".*/" "" name "${shot}")
  string(REGEX REPLACE "/.*" "" run "${shot}")
  check_picture(${WORK}/${run}/sample-race-scene-${name}.png ${REFERENCES}/sample-race-scene-${name}.png)
endforeach()
