# A new player's first start of the sample game (build/sample-game), headless
# on a fresh save, played by the tutorial's pointer: a first run reads from
# the log where the main menu's pointer is (the button and its screen point);
# the next run taps there, then the race of the screen it opens, and so
# reaches the tutorial race, its results and the menu again, its coins
# kept and its pointer on the map, without a press the tutorial calls a
# mistake. The menu's race button is hidden meanwhile. In English to the
# menu after the race; in German back from the featured screen once, to
# the tutorial race.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DWORK=<scratch folder> -P SampleFirstStartByThePointer.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
set(run_tutorial TRUE)

# The point the pointer shows on a fresh save, as "x y" in `out`. A tap
# where the menu's race button is once the tutorial is done finds nothing
# there: the pointer's button is the way to the race.
function(pointed_point out language)
  file(REMOVE_RECURSE ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/pointer-${language}.log)
  set(input ${WORK}/pointer-${language}.txt)
  file(WRITE ${input} "80 touch 1 began 235 150\n82 touch 1 ended 235 150\n")
  run_headless_player("the first start's menu (${language})" ${GAME} 100 ${log} --input ${input})
  expect_no_complaints_but("the first start's menu" "start-up: loading complete" ${log})
  expect_none(${log} "sample-game race clip" "RaceLaunchButton: " "tutorial mistake")
  expect_matches(pointed "${output}" "sample-game tutorial points at [^\n]*\n" 1 "the pointer shown" ${log})
  if(NOT pointed MATCHES "points at featured \\(([0-9]+), ([0-9]+)\\)")
    message(FATAL_ERROR "the first start's pointer is not on the featured button: ${pointed}see ${log}")
  endif()
  set(${out} "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" PARENT_SCOPE)
endfunction()

# The first start by the pointer at `point`, then the featured screen's
# race (top right), the tutorial race's keys once each step waits (as in
# content/menu/inputs/play-tutorial.txt) and the results' menu button.
# With `detour` the featured screen's menu button (top left) goes back
# first: the pointer is on the featured button again, which is pressed
# again.
function(play_by_the_pointer language point frames detour)
  file(REMOVE_RECURSE ${WORK}/home)
  desktop_language(${language} run_language)
  set(input ${WORK}/first-start-${language}.txt)
  set(back "")
  if(detour)
    set(back "30 touch 4 began 30 11\n32 touch 4 ended 30 11\n"
             "after \"sample-game tutorial points at featured\"\n"
             "20 touch 5 began ${point}\n22 touch 5 ended ${point}\n"
             "after \"FeaturedModelScreen: rider rider_default shown\"\n")
    string(REPLACE ";" "" back "${back}")
  endif()
  file(WRITE ${input}
    "after \"sample-game tutorial points at featured\"\n"
    "20 touch 1 began ${point}\n22 touch 1 ended ${point}\n"
    "after \"FeaturedModelScreen: rider rider_default shown\"\n"
    "${back}"
    "30 touch 2 began 290 11\n32 touch 2 ended 290 11\n"
    "after \"RaceSession: race started\"\n"
    "48 key down right\n49 key up right\n82 key down left\n83 key up left\n220 key down up\n221 key up up\n"
    "2388 touch 3 began 220 190\n2390 touch 3 ended 220 190\n")
  set(log ${WORK}/first-start-${language}.log)
  run_headless_player("the first start by the pointer (${language})" ${GAME} ${frames} ${log} --input ${input})
  expect_input_played_through("${output}" ${log})
  expect_no_complaints_but("the first start by the pointer" "start-up: loading complete" ${log})
  expect_none(${log} "tutorial mistake" "Tutorial: feedback shown")
  set(output "${output}" PARENT_SCOPE)
  set(log ${log} PARENT_SCOPE)
endfunction()

pointed_point(point en)
play_by_the_pointer(en "${point}" 3150 FALSE)
expect_once_in_order("${output}" ${log}
  "sample-game tutorial points at featured"
  "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
  "sample-game featured clip press frame"
  "FeaturedModelScreen: rider rider_default shown\n"
  "RaceLaunchButton: featured race asks for the race of the selected content\n"
  "LevelRaceLaunch: race starts: SampleRace\n"
  "Tutorial: race at stage 50 with PaceSetter"
  "Tutorial: race ends at stage 10000\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  # Back in the menu, the pointer is on the map, the next step.
  "Tutorial: the menu is asked for the next step\n"
  "sample-game tutorial points at map "
  "sample-game menu shown in frame [0-9]+, 253 coins")

# German, back from the featured screen once: the pointer is back on the
# featured button, and it still leads to the tutorial race.
pointed_point(point de)
play_by_the_pointer(de "${point}" 800 TRUE)
expect_matches(pointed "${output}" "sample-game tutorial points at featured" 2 "the pointer shown" ${log})
expect_once_in_order("${output}" ${log}
  "RaceLaunchButton: featured race asks for the race of the selected content\n"
  "Tutorial: race at stage 50 with PaceSetter"
  "Tutorial: step 40 at stage 60\n")
message(STATUS "the first start's pointer led to the tutorial race, its results and the menu, in English and German")
