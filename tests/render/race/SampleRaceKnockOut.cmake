# Runs the sample race (build/race) headless with the player's keys but the
# jump, so the player runs into the barrier after the power-up and is
# knocked out: the game's continue panel opens over the race (its price the
# sample's first continue price, 2 gems, the balance it shows). Three runs
# on fresh saves:
# - continue (content/race/knockout-continue.txt, a fresh save holding 2
#   gems): the player pays (the panel shows a copy of the racer and names
#   the 2 gems it takes), the racer rides on through the barrier, crosses
#   the finish line first and the results show, the continue's 2 gems taken
#   off the saved gems and the race's coins all kept, and the score, the first on this save, shows the new-record
#   popup over the results until it closes itself;
# - decline (knockout-decline.txt, the same save): the race ends at once
#   with the player placed behind the three computer racers, below the
#   podium's three spots, so no podium shows; the results show that place, and the lower score
#   shows no record popup;
# - no answer (no keys at all, a fresh save): the countdown runs out and
#   the race ends placed, as declined, the player's score no longer
#   counting: the results show the one the record kept;
# - hurried (knockout-hurry.txt, a fresh save): taps on the panel away from
#   its buttons make the countdown run out in less than half that time.
# The panel, the race going on after the continue, the record popup and
# the placed results must match their stored references (MODE=compare), or
# become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUTS=<folder of the scripted inputs> -DWORK=<scratch folder> -P SampleRaceKnockOut.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(pictures)
# One run: name, the save's folder (a new one is a fresh save), frames,
# the scripted input (or none) and the pictures "name:frame".
function(run_knockout name save frames input)
  set(home ${WORK}/${save})
  file(MAKE_DIRECTORY ${home}/home)
  set(options)
  if(input)
    list(APPEND options --input ${input})
  endif()
  foreach(picture IN LISTS ARGN)
    string(REPLACE ":" ";" picture "${picture}")
    list(GET picture 0 shot)
    list(GET picture 1 frame)
    list(APPEND options --screenshot ${frame}:${WORK}/sample-race-knockout-${shot}.png)
    list(APPEND pictures ${shot})
  endforeach()
  set(WORK ${home})
  run_headless_player("the sample race (${name})" ${RACE} ${frames} ${home}/${name}.log ${options})
  # What the knock-out counts, the mission table lists.
  if(output MATCHES "Statistics: no statistic named [^\n]*")
    message(FATAL_ERROR "the race logged \"${CMAKE_MATCH_0}\"; see ${home}/${name}.log")
  endif()
  set(output "${output}" PARENT_SCOPE)
  set(pictures "${pictures}" PARENT_SCOPE)
endfunction()

function(expect_absent pattern what log)
  if(output MATCHES "${pattern}")
    message(FATAL_ERROR "${what}; see ${log}")
  endif()
endfunction()

set(knocked_out "sample-race hit Player frame [0-9]+\n" "sample-race continue panel shown frame [0-9]+ price 2\n")

# The continue protects the racer for a second, and it blinks meanwhile:
# the race going on is shot in a frame where it shows.
seed_balances(${WORK}/first/home 0 2)
run_knockout(continue first 2274 ${INPUTS}/knockout-continue.txt panel:394 continued:453 record:2114)
set(log ${WORK}/first/continue.log)
expect_once_in_order("${output}" ${log} ${knocked_out}
  "sample-race continue panel continued frame [0-9]+\n"
  "sample-race off the ramp frame [0-9]+"
  "sample-race finish 1 Player frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race results screen shown frame [0-9]+"
  "sample-race record popup shown frame [0-9]+\n"
  "sample-race record popup closed frame [0-9]+\n")
expect_absent("sample-race continue panel declined" "the continued race also declined" ${log})
# Racing resumes after the continue: the race session has the memory janitor
# collect.
expect_once_in_order("${output}" ${log}
  "sample-race continue panel shown frame [0-9]+ price 2\n([^\n]*\n)*MemoryJanitor: unloading unused assets\n([^\n]*\n)*MemoryJanitor: unused assets unloaded\n"
  "sample-race finish 1 Player frame [0-9]+\n")
# The panel names the price it takes (the 2 gems the save no longer holds)
# and shows its copy of the knocked-out racer.
expect_once_in_order("${output}" ${log} "ContinuePanel: a continue costs 2 of the second currency\n")
file(STRINGS ${WORK}/first/home/Preferences/UserDefaults.txt gems REGEX "\tcounterB\t")
if(NOT gems MATCHES "\tcounterB\t0$")
  message(FATAL_ERROR "the continue left the save's gems at `${gems}`, not 0; see ${WORK}/first/home/Preferences/UserDefaults.txt")
endif()
expect_absent("ContinuePanel: no racer to preview" "the panel had no racer to preview" ${log})
expect_absent("Animator.GotoState: State could not be found" "a racer's animator lacks a state the race plays" ${log})

# Declined on the same save: the shorter race's score is no record, so no
# record popup shows.
run_knockout(decline first 934 ${INPUTS}/knockout-decline.txt declined:924)
set(log ${WORK}/first/decline.log)
expect_once_in_order("${output}" ${log} ${knocked_out}
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 6\n"
  "sample-race results screen shown frame [0-9]+"
  "sample-race continue panel declined frame [0-9]+\n")
expect_absent("sample-race record popup" "a lower score showed the record popup" ${log})
expect_absent("sample-race finish [0-9]+ Player" "the declined player still crossed the finish line" ${log})
expect_absent("sample-race podium" "the podium showed a player placed below its three spots" ${log})
expect_absent("sample-race continue panel continued" "the declined race also continued" ${log})

# Nobody answers: the panel's countdown runs out by itself and the race
# ends as declined.
run_knockout(timeout second 1034 "")
set(log ${WORK}/second/timeout.log)
expect_once_in_order("${output}" ${log} "sample-race continue panel shown frame [0-9]+ price 2\n"
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race continue panel declined frame [0-9]+\n"
  "sample-race record popup shown frame [0-9]+\n")
string(REGEX MATCH "continue panel shown frame ([0-9]+)" found "${output}")
set(shown ${CMAKE_MATCH_1})
string(REGEX MATCH "continue panel declined frame ([0-9]+)" found "${output}")
math(EXPR waited "${CMAKE_MATCH_1} - ${shown}")
if(waited LESS 120)
  message(FATAL_ERROR "the panel closed ${waited} frames after it opened, before its countdown ran; see ${log}")
endif()
# The knocked-out player, out of the race, scores no more: the results
# count to the score the record popup showed and the save keeps as its best.
if(NOT output MATCHES "sample-race results counted out frame [0-9]+ score ([0-9]+) best ([0-9]+)\n")
  message(FATAL_ERROR "the results did not count out with their score; see ${log}")
endif()
if(NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "the results counted to ${CMAKE_MATCH_1}, the record kept ${CMAKE_MATCH_2}; see ${log}")
endif()

# Three taps on the panel away from its buttons hurry the countdown: it
# runs out in less than half the time, and the race ends as declined.
run_knockout(hurry third 834 ${INPUTS}/knockout-hurry.txt)
set(log ${WORK}/third/hurry.log)
expect_once_in_order("${output}" ${log} "sample-race continue panel shown frame [0-9]+ price 2\n"
  "sample-race place 4 frame [0-9]+\n"
  "sample-race results frame [0-9]+ coins 3 saved 3\n"
  "sample-race continue panel declined frame [0-9]+\n")
string(REGEX MATCH "continue panel shown frame ([0-9]+)" found "${output}")
set(shown ${CMAKE_MATCH_1})
string(REGEX MATCH "continue panel declined frame ([0-9]+)" found "${output}")
math(EXPR hurried "${CMAKE_MATCH_1} - ${shown}")
math(EXPR half "${waited} / 2")
if(NOT hurried LESS half)
  message(FATAL_ERROR "the hurried panel closed ${hurried} frames after it opened, the unhurried one ${waited}; see ${log}")
endif()

# The panel covers the knocked-out racer; right of it the shadow of
# something by the road crosses the lit road. Continued, the player jumps
# over its shadow.
expect_shadow_under_racer(${WORK}/sample-race-knockout-panel.png 283,135,8,2 283,145,8,6)
expect_shadow_under_racer(${WORK}/sample-race-knockout-continued.png 136,134,8,8 136,170,8,6)
foreach(name IN LISTS pictures)
  set(shot ${WORK}/sample-race-knockout-${name}.png)
  set(reference ${REFERENCES}/sample-race-knockout-${name}.png)
  check_picture(${shot} ${reference})
endforeach()
