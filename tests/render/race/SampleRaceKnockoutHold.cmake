# The race held by a knock-out, and the continue offer screen's give-up:
# - held (the sample race, build/race, with the keys but the jump and no
#   answer on the continue panel): from the knock-out until the panel's
#   countdown runs out nobody crosses the finish line, the level's windmill
#   stands still and the camera stays; then the race ends placed fourth
#   and the windmill turns again. Two pictures under the panel, early and
#   late, show the racers where they were;
# - run out (no keys at all): the panel's countdown runs out and the race
#   ends placed; the stopped racer, still at the barrier once the race is let
#   go, is knocked out once: one death sound, one knock-out;
# - continued (knockout-continue.txt, a save holding the continue's 2
#   gems): the race held under the panel goes
#   on after the continue, the windmill turning and the player first over
#   the line;
# - given up (the whole game on the looped road, content/menu/inputs/play-give-up.txt):
#   the second knock-out opens the quick continue over the continue offer
#   screen; a tap on the screen's give-up button below the panel starts the
#   screen's end routine, the quick continue goes unanswered, the race's
#   results are told and the game is back in the menu. Pictures of the
#   give-up button under the quick continue and of the menu after it;
# - informed, then given up (content/menu/inputs/play-offer-info.txt, in English and
#   German): the screen's info button opens its information popup over the
#   offer, its close button closes it, and the offer goes on until the
#   give-up button leaves the race. Pictures of the open information and
#   of the offer after it.
# The pictures must match their stored references (MODE=compare), or become
# them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DRACE_INPUTS=<content/race> -DGAME_INPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleRaceKnockoutHold.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/LoopedRace.cmake)
set(scratch ${WORK})

# The frame number of the first line matching pattern (its frame in group 1).
function(frame_of pattern out)
  string(REGEX MATCH "${pattern}" found "${output}")
  if(found STREQUAL "")
    message(FATAL_ERROR "\"${pattern}\" was not logged; see ${log}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# The windmill's angles logged from frame first to frame last (inclusive).
function(windmill_angles first last out)
  string(REGEX MATCHALL "rotator Windmill Hub angle [0-9.]+ speed [0-9.]+ frame [0-9]+" lines "${output}")
  set(angles)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "angle ([0-9.]+) speed [0-9.]+ frame ([0-9]+)" found "${line}")
    if(NOT CMAKE_MATCH_2 LESS first AND NOT CMAKE_MATCH_2 GREATER last)
      list(APPEND angles ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} "${angles}" PARENT_SCOPE)
endfunction()

function(expect_turning angles what)
  list(LENGTH angles count)
  list(REMOVE_DUPLICATES angles)
  list(LENGTH angles distinct)
  if(count LESS 2 OR NOT distinct EQUAL count)
    message(FATAL_ERROR "the windmill did not turn ${what} (angles ${angles}); see ${log}")
  endif()
endfunction()

# Held: nobody answers the panel.
set(WORK ${scratch}/held)
file(MAKE_DIRECTORY ${WORK}/home)
screenshot_arguments(shots sample-race-knockout-held early:379 late:634)
run_headless_player("the sample race held by its knock-out" ${RACE} 854 ${WORK}/held.log
  --input ${RACE_INPUTS}/play-knockout-hold.txt ${shots})
set(log ${WORK}/held.log)
expect_none(${log} "Debug:LogWarning" "Debug:LogError")
expect_once_in_order("${output}" ${log}
  "sample-powerups Player knocked out frame [0-9]+\n"
  "sample-race continue panel shown frame [0-9]+ price 2\n"
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race continue panel declined frame [0-9]+\n")
frame_of("continue panel shown frame ([0-9]+)" shown)
frame_of("continue panel declined frame ([0-9]+)" declined)
# The results come on the frame the panel goes: no ride under no HUD first.
frame_of("sample-race results frame ([0-9]+)" results)
if(NOT results EQUAL declined)
  message(FATAL_ERROR "the results came on frame ${results}, not on the frame the panel went (${declined}); see ${log}")
endif()
math(EXPR waited "${declined} - ${shown}")
if(waited LESS 240)
  message(FATAL_ERROR "the panel was up ${waited} frames, too short to see the race held; see ${log}")
endif()
string(REGEX MATCHALL "sample-race finish [0-9] [A-Za-z0-9]+ frame [0-9]+" crossings "${output}")
foreach(crossing IN LISTS crossings)
  string(REGEX MATCH "frame ([0-9]+)" found "${crossing}")
  if(NOT CMAKE_MATCH_1 LESS shown AND NOT CMAKE_MATCH_1 GREATER declined)
    message(FATAL_ERROR "\"${crossing}\" while the continue panel held the race; see ${log}")
  endif()
endforeach()
# The windmill and the camera stand while the panel is up.
math(EXPR held_from "${shown} + 1")
windmill_angles(${held_from} ${declined} held_angles)
list(LENGTH held_angles count)
list(REMOVE_DUPLICATES held_angles)
list(LENGTH held_angles distinct)
if(count LESS 5 OR NOT distinct EQUAL 1)
  message(FATAL_ERROR "the windmill turned under the panel (angles ${held_angles}); see ${log}")
endif()
string(REGEX MATCHALL "riser Balloon height [0-9.]+ start [-0-9.]+ camera [0-9.]+ frame [0-9]+" risers "${output}")
set(cameras)
foreach(line IN LISTS risers)
  string(REGEX MATCH "camera ([0-9.]+) frame ([0-9]+)" found "${line}")
  if(CMAKE_MATCH_2 GREATER shown AND NOT CMAKE_MATCH_2 GREATER declined)
    list(APPEND cameras ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES cameras)
list(LENGTH cameras distinct)
if(NOT distinct EQUAL 1)
  message(FATAL_ERROR "the camera moved under the panel (${cameras}); see ${log}")
endif()
foreach(name early late)
  check_picture(${WORK}/sample-race-knockout-held-${name}.png ${REFERENCES}/sample-race-knockout-held-${name}.png)
endforeach()

# Run out without any key: one knock-out, however long the racer then
# stands at the barrier after the race is let go.
set(WORK ${scratch}/run-out)
file(MAKE_DIRECTORY ${WORK}/home)
run_headless_player("the sample race run out after its knock-out" ${RACE} 854 ${WORK}/run-out.log)
set(log ${WORK}/run-out.log)
expect_none(${log} "Debug:LogWarning" "Debug:LogError")
expect_once_in_order("${output}" ${log}
  "sample-powerups Player knocked out frame [0-9]+\n"
  "sample-sound racer_died plays frame [0-9]+ on Player\n"
  "AssetSetLoader: no continue; the race ends with the player placed 4\n"
  "sample-race results frame [0-9]+ "
  "sample-race continue panel declined frame [0-9]+\n")

# Continued: the held race goes on.
set(WORK ${scratch}/continued)
seed_balances(${WORK}/home 0 2)
run_headless_player("the sample race continued after its knock-out" ${RACE} 2274 ${WORK}/continued.log
  --input ${RACE_INPUTS}/knockout-continue.txt)
set(log ${WORK}/continued.log)
expect_none(${log} "Debug:LogWarning" "Debug:LogError")
expect_once_in_order("${output}" ${log}
  "sample-race continue panel shown frame [0-9]+ price 2\n"
  "AssetSetLoader: the race goes on after a continue\n"
  "sample-race continue panel continued frame [0-9]+\n"
  "sample-race finish 1 Player frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n")
frame_of("continue panel shown frame ([0-9]+)" shown)
frame_of("continue panel continued frame ([0-9]+)" continued)
math(EXPR held_from "${shown} + 1")
windmill_angles(${held_from} ${continued} held_angles)
list(REMOVE_DUPLICATES held_angles)
list(LENGTH held_angles distinct)
if(distinct GREATER 1)
  message(FATAL_ERROR "the windmill turned under the panel (angles ${held_angles}); see ${log}")
endif()
math(EXPR after "${continued} + 1")
frame_of("sample-race finish 1 Player frame ([0-9]+)" finished)
windmill_angles(${after} ${finished} after_angles)
# The windmill's piece goes when the dusk set's road is laid in its place,
# soon after the continue: it turns on from the angle it was held at.
list(GET held_angles 0 held_angle)
expect_turning("${held_angle};${after_angles}" "after the continue")

# Given up on the continue offer screen, in the whole game.
looped_race(${GAME} SampleRaceLevel.description Assembly-CSharp.dll,SampleRace.dll,SampleMenu.dll,HalveryCloud.dll
  ${BUILDER} ${scratch}/game)
set(WORK ${scratch}/given-up)
# The first knock-out's continue is paid with the save's gems.
seed_balances(${WORK}/home 250 2)
screenshot_arguments(shots sample-race-knockout-give-up offer:1053 menu:1173)
run_headless_player("the sample game given up on the continue offer screen" ${scratch}/game 1183 ${WORK}/given-up.log
  --input ${GAME_INPUTS}/play-give-up.txt ${shots})
set(log ${WORK}/given-up.log)
expect_none(${log} "Debug:LogError" "\\[\\[[a-z_]+\\]\\]")
expect_only_startup_warning("${output}" ${log})
expect_once_in_order("${output}" ${log}
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race continue panel continued frame [0-9]+\n"
  "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time "
  "ContinueOfferScreen: the race is given up\n"
  "sample-race results frame [0-9]+ "
  "AssetSetLoader: the race is left on the continue offer screen\n"
  "sample-race quick continue declined frame [0-9]+ ")
if(NOT output MATCHES "ContinueOfferScreen: the race is given up.*sample-game menu shown in frame [0-9]+")
  message(FATAL_ERROR "the game did not go back to the menu after the race was given up; see ${log}")
endif()
foreach(unwanted "sample-race place [0-9]" "AssetSetLoader: no continue")
  if(output MATCHES "${unwanted}")
    message(FATAL_ERROR "\"${unwanted}\": the level ended the given-up race again; see ${log}")
  endif()
endforeach()
foreach(name offer menu)
  check_picture(${WORK}/sample-race-knockout-give-up-${name}.png ${REFERENCES}/sample-race-knockout-give-up-${name}.png)
endforeach()

# Informed on the continue offer screen, then given up, in both languages.
foreach(language en de)
  set(WORK ${scratch}/informed-${language})
  seed_balances(${WORK}/home 250 2)
  set(run_language LANGUAGE=${language})
  screenshot_arguments(shots sample-race-offer-info-${language} open:1038 closed:1068)
  run_headless_player("the sample game's continue offer informed in ${language}" ${scratch}/game 1183
    ${WORK}/informed.log --input ${GAME_INPUTS}/play-offer-info.txt ${shots})
  unset(run_language)
  set(log ${WORK}/informed.log)
  expect_none(${log} "Debug:LogError" "\\[\\[[a-z_]+\\]\\]")
  expect_only_startup_warning("${output}" ${log})
  expect_once_in_order("${output}" ${log}
    "sample-race quick continue shown frame [0-9]+ price 2 balance 0 time "
    "sample-game panel offer info opened"
    "ContinueOfferScreen: the race is given up\n"
    "AssetSetLoader: the race is left on the continue offer screen\n")
  if(NOT output MATCHES "ContinueOfferScreen: the race is given up.*sample-game menu shown in frame ([0-9]+)")
    message(FATAL_ERROR "the game did not go back to the menu after the information; see ${log}")
  endif()
  # The tap on give-up under the information (frame 1003) presses nothing;
  # the one after its close (frame 1053) gives up.
  if(CMAKE_MATCH_1 LESS 1053)
    message(FATAL_ERROR "the race was given up under the information (menu in frame ${CMAKE_MATCH_1}); see ${log}")
  endif()
  foreach(name open closed)
    check_picture(${WORK}/sample-race-offer-info-${language}-${name}.png
      ${REFERENCES}/sample-race-offer-info-${language}-${name}.png)
  endforeach()
endforeach()
message(STATUS "the knock-out held the race under its panel; the continue offer screen gave the race up to the menu")
