# A race level on its own (the race's folder, the second track's) headless
# at a fixed step with its quit input (content/race/quit-alone.txt,
# content/track2/play-ridge-quit.txt): the pause menu's quit asks its
# question, whose no keeps the race paused under the menu, and whose yes,
# asked again, ends the race and then the run (there is no menu to go back
# to), with no warning or error. Both askings show the question over the
# menu the no leaves.
#   cmake -DPLAYER=<orvex-player> -DFOLDER=<the level's folder> -DINPUT=<scripted input>
#         -DLANGUAGE=<en|de> -DPAUSED=<input frame of the pause> -DYES=<input frame of the yes>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P LevelAloneQuit.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 2)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The race starts in the same frame of each run: a first run finds it, the
# second takes the question's pictures from it (first question, menu after
# the no, the question asked again).
set(run_language LANGUAGE=${LANGUAGE})
# Each run ends with the quit its input confirms.
set(run_ends "the game quit")
run_headless_player("the level's start" ${FOLDER} 3000 ${WORK}/start.log --input ${INPUT})
logged_frame(started "${output}" "CountdownPanel: go" "the race did not start" ${WORK}/start.log)
math(EXPR asked "${started} + ${PAUSED} + 45")
math(EXPR kept "${asked} + 35")
math(EXPR asked_again "${asked} + 65")

set(log ${WORK}/quit.log)
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
run_headless_player("the race quit" ${FOLDER} 3000 ${log} --input ${INPUT}
  --screenshot ${asked}:${WORK}/asked.png --screenshot ${kept}:${WORK}/kept.png
  --screenshot ${asked_again}:${WORK}/asked-again.png)
expect_no_complaints_but("the race quit" "" ${log})
expect_once_in_order("${output}" ${log}
  "RacePauseOpener: the race is paused\n"
  "RaceSession: quitting to the menu\n"
  "LevelAloneExits: no menu to return to; the run ends\n"
  "orvex-player: quit after [^\n]*: the game quit\n")
# The question says what its yes does: with no menu to go back to, it ends
# the game.
if(LANGUAGE STREQUAL "de")
  set(question "Rennen und Spiel beenden\\?")
else()
  set(question "End the race and close the game\\?")
endif()
string(REGEX MATCHALL "sample-race question asks \"[^\n]*\" frame" asked_lines "${output}")
list(LENGTH asked_lines asked_count)
if(NOT asked_count EQUAL 2 OR NOT asked_lines MATCHES "^sample-race question asks \"${question}\" frame;sample-race question asks \"${question}\" frame$")
  message(FATAL_ERROR "the quit's question asked \"${asked_lines}\", not twice what its yes does; see ${log}")
endif()
# The no left the race paused: it ends only after the yes.
logged_frame(paused "${output}" "sample-race pause menu shown" "the race was not paused" ${log})
if(NOT output MATCHES "\n(sample-race|second-track) results frame ([0-9]+)")
  message(FATAL_ERROR "the quit left no results; see ${log}")
endif()
set(ended ${CMAKE_MATCH_2})
math(EXPR after_pause "${ended} - ${paused}")
math(EXPR yes_after_pause "${YES} - ${PAUSED}")
if(after_pause LESS yes_after_pause)
  message(FATAL_ERROR "the race ended ${after_pause} frames after its pause, before the question's yes "
                      "${yes_after_pause} frames after it; see ${log}")
endif()
# The menu after the no shows no question; both askings do (the scenery
# moves on under the pause, so the two askings are not one picture).
expect_none_like(${WORK}/kept.png ${tolerance} "no question over the pause menu" "when its quit asked"
  ${WORK}/asked.png ${WORK}/asked-again.png)
