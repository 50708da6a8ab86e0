# Runs the sample game (build/sample-game) headless through the missions at
# a glance (content/menu/inputs/play-visit-7.txt), on a save whose race entered
# the day's missions: the missions, whose title opens
# "Popups/MissionSummary", the game's MissionListView with a MissionRow per
# active mission (its details with the target filled in and "current of
# target"; the rows placed top down by the game's ChildGridLayout, the
# labels' font and scale from the game's LocalizedTextGroup) and the game's
# MultiplierProgressBar (the save's progress points
# toward the next multiplier on the toolkit's ProgressBar); each open
# mission's row carries the game's MissionSkipButton with its PriceTag, the
# price of the mission's difficulty (the text pack's mission_skip_prices):
# the first row's skip pays its 25 coins, the mission completes (the game's
# banner), its skip goes and its row reads as reached, its whole target in
# the done colour; the summary closed, then the missions closed,
# the menu's wallet 25 coins lighter; the menu stays until the game's AnalyticsComponent, under
# the start scene, hands back the children of its held sibling (logged as its normal end, no error). In English and
# German (LANGUAGE=de); the summary's frames before and after the skip and
# the menu after must match sample-visit-summary[-skipped|-menu].png and
# their -de twins (MODE=compare) or become them (MODE=refresh). No run logs a warning or an error but the
# start-up loader's end.
# Then the run on copies of the game with the summary's prefab missing and
# with its title's or its multiplier's text missing, each named in one
# error, the missions going on; and with the held sibling missing, where the
# analytics component ends without a word.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuVisitSummary.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the missions at a glance")
set(broken_input play-visit-7.txt)
set(visit_days_missions TRUE)

set(frames 760)
set(complaints ${menu_complaints} "MissionListView: ")

set(visit
  "sample-game panel missions opened: daily_coins 0/5, daily_races 0/2, daily_score 0/500\n"
  "sample-game title clip press frame 16[0-9]\n"
  "sample-game panel mission summary opened\n"
  "sample-game skip clip press frame 25[0-9]\n"
  "sample-game banner [^\n]+!: [^\n]+ frame 25[0-9]\n"
  "sample-game close clip press frame 30[0-9]\n"
  "sample-game panel mission summary closed dismissed\n"
  "sample-game close clip press frame 36[0-9]\n"
  "AnalyticsComponent: 0 children of AnalyticsHeld handed back\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/summary${suffix}.log)
  play_visit(${log}
    --screenshot 240:${WORK}/sample-visit-summary${suffix}.png
    --screenshot 290:${WORK}/sample-visit-summary-skipped${suffix}.png
    --screenshot 420:${WORK}/sample-visit-summary-menu${suffix}.png)
  list(APPEND pictures sample-visit-summary${suffix} sample-visit-summary-skipped${suffix} sample-visit-summary-menu${suffix})
endforeach()

play_broken(prefab Game.description "= \"popups/missionsummary\"\n" "= \"popups/missionsummary-gone\"\n")
expect_named(prefab "PopupManager: Popups/MissionSummary gives no popup with a panel\n")
expect_none(${WORK}/prefab.log "sample-game panel mission summary opened")
# Without the summary the missions stay, their close closes them and the
# menu goes on.
expect_once_in_order("${output}" ${WORK}/prefab.log "sample-game title clip press frame 16[0-9]\n"
  "sample-game close clip press frame 36[0-9]\n" "AnalyticsComponent: 0 children of AnalyticsHeld handed back\n")

foreach(case "text-key;missions_summary_title;Missions at a glance" "multiplier-key;multiplier_title;Multiplier")
  list(GET case 0 name)
  list(GET case 1 key)
  list(GET case 2 text)
  play_broken_text(${name} ${key} "${text}")
  expect_once_in_order("${output}" ${WORK}/${name}.log "sample-game panel mission summary opened\n"
    "sample-game panel mission summary closed dismissed\n" "sample-game close clip press frame 36[0-9]\n")
endforeach()

play_broken(held Game.description "  m_Name = \"AnalyticsHeld\"\n" "  m_Name = \"AnalyticsHeldGone\"\n")
if(NOT errors STREQUAL "" OR output MATCHES "AnalyticsComponent: ")
  message(FATAL_ERROR "without its held sibling the analytics component spoke (${errors}); see ${WORK}/held.log")
endif()
expect_once_in_order("${output}" ${WORK}/held.log "sample-game panel mission summary closed dismissed\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the missions at a glance showed the day's missions and skipped one for its price, in English and German")
