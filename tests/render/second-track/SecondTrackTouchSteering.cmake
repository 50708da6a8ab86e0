# Runs the sample race (build/race) headless at a fixed step steered by the
# mouse alone (content/race/touch-race.txt, no keys): the game's touch
# steering on the player's racer turns the swipes into a lane change and a
# jump, and the HUD's steering buttons into a lane change and a jump; the
# player clears the barrier, rides the ramp and crosses the finish line
# first. The frame with the steering buttons must match its reference
# (MODE=compare) or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<touches> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SecondTrackTouchSteering.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1984)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots touch-steering buttons:635)
run_headless_player("the sample race by touch" ${RACE} ${frames} ${WORK}/touch-race.log --input ${INPUT} ${shots})
if(output MATCHES "\nsample-race [^\n]*(error|warning)" OR output MATCHES "(Warning|Error)[^\n]*\n")
  message(FATAL_ERROR "the touch race logged a warning or an error; see ${WORK}/touch-race.log")
endif()

# Each steering line of the log with the class whose event made it: the
# engine's log follows a line with the calls that led to it.
string(REGEX MATCHALL "sample-race (right|left|jump) frame [0-9]+ from lane [0-9]+\n([^ \n][^\n]*\n)*" steps "${output}")
set(seen "")
foreach(step_lines IN LISTS steps)
  string(REGEX MATCH "^sample-race ([a-z]+) frame [0-9]+ from lane ([0-9]+)" line "${step_lines}")
  set(what "${CMAKE_MATCH_1}:${CMAKE_MATCH_2}")
  set(by "")
  if(step_lines MATCHES "TouchSteeringInput:PollInput")
    set(by swipe)
  elseif(step_lines MATCHES "SteeringButton:OnButtonClicked")
    set(by button)
  endif()
  list(APPEND seen "${what}:${by}")
endforeach()
set(expected right:1:swipe left:2:button jump:1:swipe right:1:button left:2:swipe jump:1:button)
if(NOT seen STREQUAL "${expected}")
  message(FATAL_ERROR "the touch steering was \"${seen}\", not \"${expected}\"; see ${WORK}/touch-race.log")
endif()
if(output MATCHES "sample-race hit Player")
  message(FATAL_ERROR "the player ran into the barrier; see ${WORK}/touch-race.log")
endif()
string(REGEX MATCHALL "sample-race landed frame [0-9]+" landed "${output}")
list(LENGTH landed landings)
if(NOT landings EQUAL 2)
  message(FATAL_ERROR "the player did not land both jumps (${landed}); see ${WORK}/touch-race.log")
endif()
# Riding the ramp lifts the player 1.6 to 2.3 units: about 1.7 with the
# grid's charge pick-up taken, 2.2 when it hid at the race start.
if(NOT output MATCHES "sample-race off the ramp frame [0-9]+ highest (1\\.[6-9]|2\\.[0-3])")
  message(FATAL_ERROR "the player did not ride the ramp; see ${WORK}/touch-race.log")
endif()
if(NOT output MATCHES "sample-race finish 1 Player frame [0-9]+\n")
  message(FATAL_ERROR "the player did not cross the finish line first; see ${WORK}/touch-race.log")
endif()

check_picture(${WORK}/touch-steering-buttons.png ${REFERENCES}/second-track-steering-buttons.png)
