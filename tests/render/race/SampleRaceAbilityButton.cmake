# The race on its own (build/race) headless at a fixed step with
# content/race/ability-button-race.txt, which plays the race of
# fire-race.txt with taps on the HUD's ability button where that race
# pressed the space key: the tap before the charge is taken is refused;
# after the charge the tap is the button's use, the player's launcher fires
# once and its projectile stops a computer racer; the gauge takes no part.
# The button's label counts the charges: none, one from the pick-up, none
# after the use. Then content/race/ability-button-spent.txt, whose action
# key spends the charge through the gauge: the button stays full, its label
# reads no charge left and the tap is refused; the frame of that tap must
# match its stored reference (MODE=compare), or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<ability-button-race.txt> -DSPENT_INPUT=<ability-button-spent.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleRaceAbilityButton.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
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

# The button label's counts as "<count>@<frame>" in the order shown.
function(charges_shown var)
  string(REGEX MATCHALL "sample-hud ability button charges [0-9]+ frame [0-9]+\n" found "${output}")
  set(shown)
  foreach(line IN LISTS found)
    string(REGEX REPLACE ".* charges ([0-9]+) frame ([0-9]+)\n" "\\1@\\2" line "${line}")
    list(APPEND shown ${line})
  endforeach()
  set(${var} "${shown}" PARENT_SCOPE)
endfunction()

set(log ${WORK}/race.log)
run_headless_player("the sample race" ${RACE} 2055 ${log} --input ${INPUT})

logged_frame(started "${output}" "sample-hud ability button ability_special taps fill 0.00"
  "the ability button never took taps" ${log})
frame_of("sample-hud ability button refused" refused)
frame_of("sample-powerups Player takes charge" charged)
frame_of("sample-hud ability button used" used)
frame_of("sample-powerups Player fires its power-up" fired)
charges_shown(counts)
if(NOT counts STREQUAL "0@1;1@${charged};0@${used}")
  message(FATAL_ERROR "the button's label read ${counts} (count@frame), not none from the start, one from the "
                      "charge on ${charged} and none after the use on ${used}; see ${log}")
endif()
if(NOT started LESS_EQUAL refused OR NOT refused LESS charged OR NOT charged LESS used OR fired LESS used)
  message(FATAL_ERROR "the button took taps on frame ${started}, refused on ${refused}, the charge taken on ${charged}, "
                      "the button used on ${used}, the player fired on ${fired}: not in this order; see ${log}")
endif()
string(REGEX MATCHALL "sample-powerups projectile of Player hits [A-Za-z0-9]+ frame [0-9]+\n" hits "${output}")
list(LENGTH hits n)
if(NOT n EQUAL 1 OR NOT hits MATCHES "hits (Computer[0-9]+) frame ([0-9]+)")
  message(FATAL_ERROR "the player's projectile hit \"${hits}\", not one computer racer; see ${log}")
endif()
set(victim ${CMAKE_MATCH_1})
if(NOT fired LESS CMAKE_MATCH_2)
  message(FATAL_ERROR "${victim} was hit on frame ${CMAKE_MATCH_2}, not after the player fired on ${fired}; see ${log}")
endif()
frame_of("sample-powerups ${victim} speed 0.0 after the hit" stopped)
expect_none(${log} "sample-hud ability used" "sample-hud ability refused" "no game-data entry for the ability")
logged_frame(won "${output}" "sample-race finish 1 Player" "the player did not win" ${log})

# The charge spent through the gauge: the button, still full, says so.
set(picture sample-race-ability-button-spent)
set(picture_frame 436)
set(log ${WORK}/spent.log)
run_headless_player("the sample race with the charge spent by the gauge" ${RACE} 440 ${log} --input ${SPENT_INPUT}
  --screenshot ${picture_frame}:${WORK}/${picture}.png)
frame_of("sample-powerups Player takes charge" charged)
frame_of("sample-hud ability used" spent)
frame_of("sample-hud ability button refused" refused)
charges_shown(counts)
if(NOT counts STREQUAL "0@1;1@${charged};0@${spent}" OR NOT spent LESS refused)
  message(FATAL_ERROR "the button's label read ${counts} (count@frame), not none, one from the charge on ${charged} "
                      "and none from the gauge's use on ${spent} before the refused tap on ${refused}; see ${log}")
endif()
string(REGEX MATCHALL "sample-hud ability button ability_special [^\n]*\n" fills "${output}")
list(GET fills -1 last_fill)
if(NOT last_fill MATCHES "taps fill 1.00")
  message(FATAL_ERROR "the button refused while it showed \"${last_fill}\", not full; see ${log}")
endif()
expect_none(${log} "sample-hud ability button used" "no game-data entry for the ability")
check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
