# The second track on its own (build/track2) headless at a fixed step with
# content/track2/play-ridge-again.txt: the pause menu's Again loads the
# level afresh (there is no menu to race it again from), the race starts
# again and runs to the finish and its results, with no warning or error.
# The level loaded again comes up under its cover with its loading line,
# the same frame as the first start's (cover frame: the frame of the first
# start and the one of the race again, as far from the level's load), in
# German (LANGUAGE=de).
#   cmake -DPLAYER=<orvex-player> -DTRACK=<second track's folder> -DINPUT=<scripted input>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P SecondTrackAgainAlone.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 2)
set(first_cover 10)
set(again_cover 539)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/again.log)
set(run_language LANGUAGE=de)
run_headless_player("the second track raced again" ${TRACK} 2939 ${log} --input ${INPUT}
  --screenshot ${first_cover}:${WORK}/first-cover.png --screenshot ${again_cover}:${WORK}/again-cover.png)
expect_no_complaints_but("the race raced again" "" ${log})
expect_once_in_order("${output}" ${log}
  "LevelAloneStartup: [A-Za-z]+ runs on its own: 12 texts stored, the strings in de, "
  "RacePauseOpener: the race is paused\n"
  "LevelAloneExits: no menu to race again from; [A-Za-z]+ loads afresh\n"
  "LevelAloneStartup: [A-Za-z]+ runs on its own: 0 texts stored, the strings in de, "
  "second-track finish 1 Player frame"
  "second-track results frame")
string(REGEX MATCHALL "RaceSession: race started\n" starts "${output}")
list(LENGTH starts starts)
if(NOT starts EQUAL 2 OR NOT output MATCHES "0 texts stored[^\n]*\n.*RaceSession: race started\n.*second-track finish")
  message(FATAL_ERROR "the race did not start once more after the level loaded again; see ${log}")
endif()
if(output MATCHES "no scheduler to load|registered already")
  message(FATAL_ERROR "the race again asked for a level it lacks or doubled a kept object; see ${log}")
endif()
# Both frames lie as far from their level's load: the first start's cover
# goes on 26 frames after the level came up, the race again's too.
logged_frame(first "${output}" "sample-hud fade overlay covered" "the first start was not covered" ${log})
string(REGEX MATCH "LevelAloneExits: no menu to race again from[^\n]*\n(.*)" _ "${output}")
logged_frame(again "${CMAKE_MATCH_1}" "sample-hud fade overlay covered" "the race again was not covered" ${log})
math(EXPR first_offset "${first_cover} - ${first}")
math(EXPR again_offset "${again_cover} - ${again}")
if(NOT first_offset EQUAL again_offset)
  message(FATAL_ERROR "the race again's level came up in frame ${again}, not ${again_offset} frames before "
                      "frame ${again_cover} as the first start's ${first} before ${first_cover}; see ${log}")
endif()
same_picture(${WORK}/again-cover.png ${WORK}/first-cover.png)
