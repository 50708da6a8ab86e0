# Runs the sample race (build/race) headless with its keys and, past the
# ramp, the escape key (content/race/pause-resume.txt): the race pauses and
# the game's pause menu shows over it; the racers stand still while it is
# open; its resume button counts down 3, 2, 1, 0, the menu goes and the race
# goes on, the player crossing the finish line first, then the results. Run
# again in German (LANGUAGE=de) to the pause, the race's cover shows its
# loading line and the menu its labels from the string tables the race's
# start-up stores. The launch image, the first frame and the menu in
# German, the menu and the countdown in English must match their stored
# references (MODE=compare), or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleRacePause.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(pictures menu:474 countdown:534)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

screenshot_arguments(shots sample-race-pause ${pictures})
run_headless_player("the sample race with a pause" ${RACE} 2274 ${WORK}/race.log --input ${INPUT} ${shots})
set(log ${WORK}/race.log)
expect_once_in_order("${output}" ${log}
  "sample-race off the ramp frame [0-9]+"
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n"
  "sample-race resume countdown 3 frame [0-9]+\n"
  "sample-race resume countdown 2 frame [0-9]+\n"
  "sample-race resume countdown 1 frame [0-9]+\n"
  "sample-race resume countdown 0 frame [0-9]+\n"
  "RacePauseOpener: the pause menu is gone\n"
  "sample-race finish 1 Player frame [0-9]+\n"
  "sample-race results screen shown frame [0-9]+")
if(output MATCHES "resume countdown 4")
  message(FATAL_ERROR "the countdown showed a 4; see ${log}")
endif()
# The race's data holds every global manager the player registers.
if(output MATCHES "Loading manager failed")
  message(FATAL_ERROR "the race's data lacks a global manager; see ${log}")
endif()
# Nobody crosses the line while the race is held: the menu shows on frame
# 317 and the countdown ends some 130 frames after the resume.
string(REGEX MATCH "pause menu shown frame ([0-9]+)" found "${output}")
set(paused ${CMAKE_MATCH_1})
string(REGEX MATCH "resume countdown 0 frame ([0-9]+)" found "${output}")
set(resumed ${CMAKE_MATCH_1})
string(REGEX MATCHALL "sample-race finish [0-9] [A-Za-z0-9]+ frame [0-9]+" crossings "${output}")
foreach(crossing IN LISTS crossings)
  string(REGEX MATCH "frame ([0-9]+)" found "${crossing}")
  if(CMAKE_MATCH_1 GREATER paused AND CMAKE_MATCH_1 LESS resumed)
    message(FATAL_ERROR "\"${crossing}\" while the race was paused; see ${log}")
  endif()
endforeach()

foreach(picture IN LISTS pictures)
  string(REGEX REPLACE ":.*" "" name "${picture}")
  set(shot ${WORK}/sample-race-pause-${name}.png)
  set(reference ${REFERENCES}/sample-race-pause-${name}.png)
  check_picture(${shot} ${reference})
endforeach()

# The race on its own in German: the window shows its launch image while
# the engine starts (frame 0) and then, in its first frame, the race's cover
# with the loading line (the race run without the start-up loader's cover is
# never plain dark); its start-up loads the German strings and the pause
# menu's labels show them; a label whose key the table lacks would show as
# [[key]].
file(REMOVE_RECURSE ${WORK}/home)
file(MAKE_DIRECTORY ${WORK}/home)
set(run_language LANGUAGE=de)
set(german_log ${WORK}/race-de.log)
run_headless_player("the sample race in German" ${RACE} 479 ${german_log} --input ${INPUT}
  --screenshot 0:${WORK}/sample-race-pause-de-launch.png --screenshot 1:${WORK}/sample-race-pause-de-first.png
  --screenshot 474:${WORK}/sample-race-pause-de-menu.png)
expect_none(${german_log} "Localization: no " "\\[\\[[a-z_]+\\]\\]")
expect_once_in_order("${output}" ${german_log}
  "LevelAloneStartup: SampleRace runs on its own: 12 texts stored, the strings in de, "
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n")
foreach(name launch first menu)
  check_picture(${WORK}/sample-race-pause-de-${name}.png ${REFERENCES}/sample-race-pause-de-${name}.png)
endforeach()
