# Runs the sample game (build/sample-game) headless through the menu's
# mystery boxes: the whole game's race (RACE_INPUT, content/menu/inputs/play-race.txt)
# on a fresh save completes the coins achievement (and, with its score, the
# daily score mission, whose banner the menu shows once, after that race);
# the missions visit
# (CLAIM_INPUT, content/menu/inputs/play-missions.txt) claims the achievement, and
# its reward, an ownable entry of the mission table, puts two boxes in
# stock. The next start of the menu shows the game's mystery box popup by
# itself; the visit (INPUT, content/menu/inputs/play-mysterybox.txt) presses its
# open button, a toolkit item the menu's touch channel presses, which
# grants the box's prize (50 coins) and shows it, then closes the popup. In
# German the last box is opened the same way; after that the menu starts
# without the popup. A second race, in German, completes two daily
# missions while the menu's banner queue is unloaded; back in the menu the
# queue announces both from the save, one banner after the other; the next
# start shows none of the three banners again.
# The frames must match their stored references (MODE=compare) or become
# them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-mysterybox.txt> -DCLAIM_INPUT=<play-missions.txt> -DRACE_INPUT=<play-race.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P SampleGamePopups2.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# What no run of the boxes may log.
function(expect_quiet log)
  expect_none(${log} "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]" "Debug:LogError"
              "MysteryBoxPanel: " "MysteryBoxManager: " "Missions: " "OwnableCatalog: " "PlayerProgressTracker: ")
endfunction()

# One run of the boxes' visit on the data home WORK/home; the frames
# "name:frame" become WORK/sample-menu-mysterybox-<name>.png.
function(run_boxes name frames input)
  screenshot_arguments(shots sample-menu-mysterybox ${ARGN})
  run_headless_player("the sample game's mystery boxes" ${GAME} ${frames} ${WORK}/${name}.log --input ${input} ${shots})
  expect_quiet(${WORK}/${name}.log)
  set(output "${output}" PARENT_SCOPE)
endfunction()

screenshot_arguments(shots sample-menu-banner en:2884)
run_headless_player("the sample game's race" ${GAME} 2964 ${WORK}/race.log --input ${RACE_INPUT} ${shots})
expect_once_in_order("${output}" ${WORK}/race.log "sample-game banner Mission complete!: High scorer frame [0-9]+\n")
run_headless_player("the sample game's missions" ${GAME} 260 ${WORK}/claim.log --input ${CLAIM_INPUT})
expect_quiet(${WORK}/claim.log)
expect_once_in_order("${output}" ${WORK}/claim.log
  "sample-game panel achievements opened: sample_coins claimable"
  "sample-game panel achievements closed, 1 claimed, 253 coins\n")
if(output MATCHES "panel mystery box opened")
  message(FATAL_ERROR "the boxes showed before the menu started again; see ${WORK}/claim.log")
endif()

run_boxes(english 310 ${INPUT} en:140 prize-en:200 menu-en:290)
expect_once_in_order("${output}" ${WORK}/english.log
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "sample-game boxes waiting: 2\n"
  "sample-game panel mystery box opened\n"
  "sample-game close clip press frame 23[0-9]\n")
expect_none(${WORK}/english.log "sample-game banner ")

set(run_language LANGUAGE=de)
run_boxes(german 310 ${INPUT} de:140 prize-de:200)
expect_once_in_order("${output}" ${WORK}/german.log
  "sample-game menu shown in frame [0-9]+, 303 coins"
  "sample-game boxes waiting: 1\n"
  "sample-game panel mystery box opened\n")

set(run_language LANGUAGE=en)
run_boxes(none-left 120 ${INPUT})
expect_once_in_order("${output}" ${WORK}/none-left.log "sample-game menu shown in frame [0-9]+, 353 coins")
if(output MATCHES "boxes waiting|panel mystery box opened")
  message(FATAL_ERROR "the boxes showed with none in stock; see ${WORK}/none-left.log")
endif()

foreach(stage en prize-en menu-en de prize-de)
  check_picture(${WORK}/sample-menu-mysterybox-${stage}.png ${REFERENCES}/sample-menu-mysterybox-${stage}.png)
endforeach()

set(run_language LANGUAGE=de)
screenshot_arguments(shots sample-menu-banner de:2884 second-de:2975)
run_headless_player("the sample game's second race" ${GAME} 2994 ${WORK}/race-again.log --input ${RACE_INPUT} ${shots})
expect_quiet(${WORK}/race-again.log)
expect_once_in_order("${output}" ${WORK}/race-again.log
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race daily missions at the results daily_coins 6/5, daily_races 2/2"
  "sample-game menu shown in frame [0-9]+, 356 coins"
  "sample-game banner Mission geschafft!: Stammgast frame [0-9]+\n"
  "sample-game banner Mission geschafft!: Münzsammler frame [0-9]+\n")
expect_none(${WORK}/race-again.log "Punktejäger")
if(output MATCHES "sample-game banner [^\n]*: (Stammgast|Münzsammler) [^\n]*\n.*sample-race daily missions at the results")
  message(FATAL_ERROR "a banner of the race's missions showed before the race was over; see ${WORK}/race-again.log")
endif()

# The next start: a mission's banner shows once, ever.
run_headless_player("the sample game's next start" ${GAME} 290 ${WORK}/banners-de.log)
expect_quiet(${WORK}/banners-de.log)
expect_none(${WORK}/banners-de.log "sample-game banner ")
foreach(stage en de second-de)
  check_picture(${WORK}/sample-menu-banner-${stage}.png ${REFERENCES}/sample-menu-banner-${stage}.png)
endforeach()
message(STATUS "a claimed achievement put two boxes in stock; the menu showed them, each opened for its prize, in English and German; "
               "the missions a race completed were announced in the menu's banners")
