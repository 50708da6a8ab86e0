# Runs the sample game (build/sample-game) headless with
# content/race/pause-question.txt: the race's pause menu asks before it
# quits, and while the question is open the menu's music option (below the
# question's backdrop) and its resume (under it) press nothing; answered no,
# the same taps switch the music off and count the race back in, and the
# race runs to its finish and results. The question over the untouched menu
# and the menu after the answer must match their stored references
# (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleGamePauseQuestion.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(pictures asked:718 answered:765)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-game-pause-question ${pictures})
run_headless_player("the sample game with the pause menu's question" ${GAME} 2533 ${WORK}/game.log --input ${INPUT} ${shots})
set(log ${WORK}/game.log)
# The only option change and the only countdown follow the answer (the
# no 342 frames into the race).
expect_once_in_order("${output}" ${log}
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n"
  "sample-game panel question opened\n"
  "sample-race pause options music 0 sound 1 frame [0-9]+\n"
  "sample-race resume countdown 3 frame [0-9]+\n"
  "sample-race resume countdown 0 frame [0-9]+\n"
  "RacePauseOpener: the pause menu is gone\n"
  "sample-race finish 1 Player frame [0-9]+\n"
  "sample-race results screen shown frame [0-9]+")
logged_frame(started "${output}" "sample-race started" "the race did not start" ${log})
logged_frame(changed "${output}" "sample-race pause options music 0 sound 1" "the music was not switched off" ${log})
logged_frame(counting "${output}" "sample-race resume countdown 3" "the resume countdown did not start" ${log})
math(EXPR changed "${changed} - ${started}")
math(EXPR counting "${counting} - ${started}")
if(changed LESS 340 OR changed GREATER 399 OR counting LESS 380 OR counting GREATER 399)
  message(FATAL_ERROR "the music changed ${changed} and the countdown started ${counting} frames into the race, not after the no; see ${log}")
endif()
string(REGEX MATCHALL "sample-race pause options [^\n]*" changes "${output}")
list(LENGTH changes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the sound options changed ${count} times, not once after the answer; see ${log}")
endif()
expect_none(${log} "resume countdown 4" "RaceSession: quitting to the menu" "Localization: no replacement")

foreach(picture IN LISTS pictures)
  string(REGEX REPLACE ":.*" "" name "${picture}")
  set(shot ${WORK}/sample-game-pause-question-${name}.png)
  set(reference ${REFERENCES}/sample-game-pause-question-${name}.png)
  check_picture(${shot} ${reference})
endforeach()
