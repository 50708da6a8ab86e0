# Runs the sample game (build/sample-game) headless with the missions visit
# of content/menu/inputs/play-missions.txt, on a save whose race entered the
# day's missions: the menu's missions button opens the
# game's mission cards, one per daily slot of the general mission manager
# over the text pack's mission table; from there the game's achievement
# list; both close; the menu's bonus button opens the game's daily bonus
# panel, whose bonus is taken (the coins grow by the configured amount) and
# the panel closes itself. A second run on the same save finds the same
# slots and the bonus taken today (nothing added). In German the screens
# show the German texts, a text the German table lacks in English. The
# frames must match their stored references (MODE=compare) or become them
# (MODE=refresh).
# Then the whole game's race (RACE_INPUT, content/menu/inputs/play-race.txt) on a
# fresh save: the race's mission manager enters the daily slots and its
# statistics count for them; the missions visit after it shows their
# progress and the completed achievement claimed, the list's badge counting
# it while it waits and gone once it is claimed.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-missions.txt> -DRACE_INPUT=<play-race.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMissions.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run on the data home WORK/home (kept when "keep" is given first among
# the stages, a fresh save's for "fresh", else a save whose race entered
# the day's missions); the frames "name:frame@1" (counted from the menu's first
# frame, as the input's touches are) become WORK/sample-missions-<name>.png.
function(run_visit name frames)
  set(stages ${ARGN})
  list(GET stages 0 first)
  if(first STREQUAL "keep")
    list(REMOVE_AT stages 0)
  elseif(first STREQUAL "fresh")
    list(REMOVE_AT stages 0)
    file(REMOVE_RECURSE ${WORK}/home)
  else()
    file(REMOVE_RECURSE ${WORK}/home)
    seed_days_missions(${WORK}/home)
  endif()
  screenshot_arguments(shots sample-missions ${stages})
  run_headless_player("the sample game's missions" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  # The missions' managers, table, cards, list and story path start without a complaint.
  expect_none(${WORK}/${name}.log "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]" "Debug:LogError"
              "GeneralMissionManager: " "PlayerProgressTracker: " "MissionCardList: no " "MissionCardList: the story path has"
              "VisualStoryMissionProgress: " "AchievementListScreen: "
              "DailyBonusPanel: " "Singleton ")
endfunction()

run_visit(english 560 missions:92@1 achievements:162@1 bonus:302@1 bonus-taken:362@1 menu:512@1)
set(log ${WORK}/english.log)
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-game missions clip press frame 8[0-9]\n"
  "sample-game panel missions opened: daily_coins 0/5, daily_races 0/2, daily_score 0/500\n"
  "sample-game achievements clip press frame 14[0-9]\n"
  "sample-game panel achievements opened: sample_coins inprogress, sample_races inprogress\n"
  "sample-game bonus clip press frame 29[0-9]\n"
  "sample-game panel daily bonus opened, offered, 250 coins\n"
  "sample-game daily bonus taken, 300 coins\n")
# The missions' story path: none of the three progress steps' points yet.
expect_once_in_order("${output}" ${log} "sample-game missions clip press frame 8[0-9]\n"
  "MissionCardList: the story path at 0 of 6 points of the day's missions\n" "sample-game achievements clip press frame 14[0-9]\n")
check_picture(${WORK}/sample-missions-missions.png ${REFERENCES}/sample-missions-missions.png)
check_picture(${WORK}/sample-missions-achievements.png ${REFERENCES}/sample-missions-achievements.png)
check_picture(${WORK}/sample-missions-bonus.png ${REFERENCES}/sample-missions-bonus.png)
check_picture(${WORK}/sample-missions-bonus-taken.png ${REFERENCES}/sample-missions-bonus-taken.png)
check_picture(${WORK}/sample-missions-menu.png ${REFERENCES}/sample-missions-menu.png)

# The same save again on the same day: the slots' missions come back, the
# bonus is not offered, and its button's press adds nothing.
run_visit(again 560 keep bonus-again:302@1 menu-again:512@1)
set(log ${WORK}/again.log)
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 300 coins"
  "sample-game panel missions opened: daily_coins 0/5, daily_races 0/2, daily_score 0/500\n"
  "sample-game panel daily bonus opened, taken today, 300 coins\n")
expect_none(${log} "daily bonus taken")
check_picture(${WORK}/sample-missions-bonus-again.png ${REFERENCES}/sample-missions-bonus-again.png)

# In German: the cards, the list and the bonus in German; the second
# achievement's details, which the German table lacks, in English.
set(run_language LANGUAGE=de)
run_visit(german 350 missions-de:92@1 achievements-de:162@1 bonus-de:302@1)
expect_once_in_order("${output}" ${WORK}/german.log "sample-game panel missions opened" "sample-game panel achievements opened"
                     "sample-game panel daily bonus opened, offered")
check_picture(${WORK}/sample-missions-missions-de.png ${REFERENCES}/sample-missions-missions-de.png)
check_picture(${WORK}/sample-missions-achievements-de.png ${REFERENCES}/sample-missions-achievements-de.png)
check_picture(${WORK}/sample-missions-bonus-de.png ${REFERENCES}/sample-missions-bonus-de.png)
# A fresh save's missions, opened before any race: their screen enters
# the day's three, so a new player finds missions there, not placeholders.
set(run_language LANGUAGE=en)
run_visit(fresh 200 fresh missions-fresh:92@1)
expect_once_in_order("${output}" ${WORK}/fresh.log
                     "MissionCardList: the day's missions entered as the list opened \\(3\\)"
                     "sample-game panel missions opened: [a-z_0-9]+ 0/[0-9,]+, [a-z_0-9]+ 0/[0-9,]+, [a-z_0-9]+ 0/[0-9,]+\n")
expect_none(${WORK}/fresh.log "MissionListView: " "MissionCardList: no " "MissionCardList: the story path has")
expect_only_startup_warning("${output}" ${WORK}/fresh.log)
check_picture(${WORK}/sample-missions-missions-fresh.png ${REFERENCES}/sample-missions-missions-fresh.png)

# A race from the menu on a fresh save: the race enters the daily slots,
# counts the race's coins, start and score for them and writes them at its
# end (its score, a minute's distance, completes the score mission); the
# missions visit after it shows them, the story path at the score mission's
# points, the coins achievement is claimable (the
# badge by the title counts 1) and is claimed (the badge goes; the game's
# AchievementCollectButton on the claim puts the slot in its claimed state).
set(run_language LANGUAGE=en)
file(REMOVE_RECURSE ${WORK}/home)
run_headless_player("the sample game's race" ${GAME} 2964 ${WORK}/race.log --input ${RACE_INPUT})
expect_none(${WORK}/race.log "GeneralMissionManager: " "PlayerProgressTracker: " "Singleton ")
expect_once_in_order("${output}" ${WORK}/race.log
  "sample-race daily missions daily_coins 0/5, daily_races 0/2, daily_score 0/500\n"
  "sample-race daily missions at the results daily_coins 3/5, daily_races 1/2, daily_score [1-9][0-9]*/500\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
string(REGEX MATCH "at the results [^\n]*daily_score ([0-9]+)/500" found "${output}")
if(CMAKE_MATCH_1 LESS 500)
  message(FATAL_ERROR "the race scored ${CMAKE_MATCH_1}, short of the score mission's 500; see ${WORK}/race.log")
endif()
run_visit(after-race 260 keep missions-after-race:92@1 achievements-claimable:132@1 achievements-claimed:177@1)
expect_once_in_order("${output}" ${WORK}/after-race.log
  "sample-game panel missions opened: daily_coins 3/5, daily_races 1/2, daily_score [1-9][0-9]*/500\n"
  "MissionCardList: the story path at 3 of 6 points of the day's missions\n"
  "sample-game panel achievements opened: sample_coins claimable, sample_races inprogress\n"
  "sample-game claim clip press frame 17[0-9]\n"
  "AchievementCollectButton: sample_coins claimed\n"
  "sample-game panel achievements closed, 1 claimed, 253 coins\n")
check_picture(${WORK}/sample-missions-missions-after-race.png ${REFERENCES}/sample-missions-missions-after-race.png)
check_picture(${WORK}/sample-missions-achievements-claimable.png ${REFERENCES}/sample-missions-achievements-claimable.png)
check_picture(${WORK}/sample-missions-achievements-claimed.png ${REFERENCES}/sample-missions-achievements-claimed.png)
message(STATUS "the missions, the achievements and the daily bonus showed, the bonus once a day, in English and German; a race counted for the missions and its achievement was claimed")
