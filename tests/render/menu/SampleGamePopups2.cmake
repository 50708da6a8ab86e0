# Runs the sample game (build/sample-game) headless through the menu's
# mystery boxes: the whole game's race (RACE_INPUT, content/menu/inputs/play-race.txt)
# on a fresh save completes the coins achievement (and, with its score, the
# daily score mission, whose banner the menu shows once, after that race);
# the missions visit
# (CLAIM_INPUT, content/menu/inputs/play-missions.txt) claims the achievement, and
# its reward, an ownable entry of the mission table, puts two boxes in
# stock. The next start of the menu shows no notice of them. On that save
# with a rider's unlock notice pending, the visit (INPUT, content/menu/inputs/play-mysterybox.txt) skips
# a day's mission in the missions' compact list: the mission completes,
# the game's mission manager shows the rider's notice and, once its riders
# button is pressed, the game's mystery box popup; its open button, a toolkit item the
# menu's touch channel presses, grants the box's prize (50 coins) and shows
# it, then the popup closes. The same in German, from the claimed save. A second race, in German, completes two daily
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

screenshot_arguments(shots sample-menu-banner en:2823)
run_headless_player("the sample game's race" ${GAME} 2903 ${WORK}/race.log --input ${RACE_INPUT} ${shots})
expect_once_in_order("${output}" ${WORK}/race.log "sample-game banner Mission complete!: High scorer frame [0-9]+\n")
run_headless_player("the sample game's missions" ${GAME} 260 ${WORK}/claim.log --input ${CLAIM_INPUT})
expect_quiet(${WORK}/claim.log)
expect_once_in_order("${output}" ${WORK}/claim.log
  "sample-game panel achievements opened: sample_coins claimable"
  "sample-game panel achievements closed, 1 claimed, 253 coins\n")
if(output MATCHES "panel mystery box opened")
  message(FATAL_ERROR "the boxes showed before the menu started again; see ${WORK}/claim.log")
endif()

# The claimed home, as the later runs start from it.
file(COPY ${WORK}/home/ DESTINATION ${WORK}/claimed-home)
function(claimed_home)
  file(REMOVE_RECURSE ${WORK}/home)
  file(COPY ${WORK}/claimed-home/ DESTINATION ${WORK}/home)
endfunction()

# The next start: the boxes wait, and the menu shows no notice of them.
run_headless_player("the sample game's next start with boxes waiting" ${GAME} 200 ${WORK}/start.log)
expect_quiet(${WORK}/start.log)
expect_once_in_order("${output}" ${WORK}/start.log "sample-game menu shown in frame [0-9]+, 253 coins")
if(output MATCHES "panel mystery box opened")
  message(FATAL_ERROR "the menu showed the boxes by itself; see ${WORK}/start.log")
endif()

# The boxes' notice follows an unlock notice: on the save with a rider's
# notice pending, the day's mission the visit skips completes, the
# rider's notice shows and, once its riders button is pressed, the boxes'
# popup over the rider screen.
set(boxes_visit
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "GeneralMissionManager: objective daily_coins completed, 1 unlock notices pending\n"
  "sample-game panel unlock notice opened\n"
  "sample-game panel riders opened\n"
  "sample-game panel mystery box opened\n"
  "sample-game panel unlock notice closed accepted\n"
  "sample-game close clip press frame 53[0-9]\n")
seed_pending_rider_notice(${WORK}/home)
run_boxes(english 620 ${INPUT} en:440 prize-en:500 menu-en:600)
expect_once_in_order("${output}" ${WORK}/english.log ${boxes_visit})

claimed_home()
seed_pending_rider_notice(${WORK}/home)
set(run_language LANGUAGE=de)
run_boxes(german 620 ${INPUT} de:440 prize-de:500)
expect_once_in_order("${output}" ${WORK}/german.log ${boxes_visit})

foreach(stage en prize-en menu-en de prize-de)
  check_picture(${WORK}/sample-menu-mysterybox-${stage}.png ${REFERENCES}/sample-menu-mysterybox-${stage}.png)
endforeach()

claimed_home()
set(run_language LANGUAGE=de)
screenshot_arguments(shots sample-menu-banner de:2823 second-de:2914)
run_headless_player("the sample game's second race" ${GAME} 2933 ${WORK}/race-again.log --input ${RACE_INPUT} ${shots})
expect_quiet(${WORK}/race-again.log)
expect_once_in_order("${output}" ${WORK}/race-again.log
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race daily missions at the results daily_coins 6/5, daily_races 2/2"
  "sample-game menu shown in frame [0-9]+, 256 coins"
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
