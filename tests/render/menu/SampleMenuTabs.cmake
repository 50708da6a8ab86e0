# Runs the sample game (build/sample-game) headless through the item info's
# tabs (content/menu/inputs/play-tabs-1.txt): the rider screen's item info shows the
# game's MenuTabBar; its first tab opens the new races in place of the
# popups open (the game's CountedItemsScreen marking the catalogue's new
# races, its IconRow lighting one icon per race and its "new" badge switched
# on by the game's EventToggledObject as the screen shows), the second the
# rider's perks, the third the rider information's tab (the game's
# InfoPanel), whose first tab opens the new races again and their close
# leaves the main menu. In English and German (LANGUAGE=de); the frames must
# match sample-tabs-<screen>.png and sample-tabs-<screen>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end. Then runs on copies of the game
# with the perks' prefab missing and their title's text missing: each
# named in one error, the tabs going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuTabs.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 780)
set(complaints ${menu_complaints} "ToolkitSprite: ")

# The new races as their page opens: marked in the catalogue's order, the
# reward shown, the badge on, the icons shaken and lit one per race.
set(new_races
  "sample-game panel new races opened\n"
  "RewardAmountDisplay: reward shows reward_coins x500\n"
  "CountedItemsScreen: new ridge_run\n"
  "CountedItemsScreen: new ridge_duel\n"
  "EventToggledObject: new badge on\n"
  "ShakeOnEvent: icons shakes 3 for 0.5 s\n"
  "IconRow: icons shows 2 from 0\n")
# The tabs in turn, up to the information's first tab, and from there on.
set(first_visit
  "sample-game panel item info opened\n"
  "sample-game tab new clip press frame 30[0-9]\n"
  "MenuTabBar: tabs opens Popups/MenuPanelE\n"
  ${new_races}
  "sample-game tab perks clip press frame 40[0-9]\n"
  "MenuTabBar: tabs opens Popups/MenuPanelD\n"
  "sample-game panel perks opened\n"
  "PerkRow: rider_default \\+10% owned\n"
  "PerkRow: rider_bolt \\+15%\n"
  "PerkRow: rider_mika \\+20%\n"
  "sample-game panel new races closed dismissed\n"
  "sample-game tab info clip press frame 50[0-9]\n"
  "MenuTabBar: tabs opens Popups/RiderInfo\n"
  "sample-game panel rider info opened\n"
  "StoryEventRelay: story_intro hints hint_story_intro\n"
  "sample-game panel perks closed dismissed\n")
set(second_visit
  "sample-game tab new clip press frame 60[0-9]\n"
  "MenuTabBar: tabs opens Popups/MenuPanelE\n"
  ${new_races}
  "sample-game panel rider info closed accepted\n"
  "sample-game close clip press frame 70[0-9]\n"
  "sample-game panel new races closed dismissed\n")

# The run's output before and from the information's first tab.
function(split_at_second_visit output)
  string(REGEX MATCH "sample-game tab new clip press frame 60[0-9]\n.*" second "${output}")
  string(LENGTH "${output}" all)
  string(LENGTH "${second}" tail)
  math(EXPR head "${all} - ${tail}")
  string(SUBSTRING "${output}" 0 ${head} first)
  set(first "${first}" PARENT_SCOPE)
  set(second "${second}" PARENT_SCOPE)
endfunction()

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-tabs info:280 new:380 perks:480 riderinfo:580 closed:770)
  set(log ${WORK}/tabs${suffix}.log)
  run_headless_player("the item info's tabs" ${GAME} ${frames} ${log} --input ${INPUTS}/play-tabs-1.txt ${shots})
  expect_none(${log} ${complaints})
  split_at_second_visit("${output}")
  expect_once_in_order("${first}" ${log} ${first_visit})
  expect_once_in_order("${second}" ${log} ${second_visit})
  logged_complaints(errors Error)
  logged_complaints(warnings Warning)
  if(NOT errors STREQUAL "" OR NOT warnings MATCHES "^start-up: loading complete\n[^\n]*\n[^\n]*$")
    message(FATAL_ERROR "the item info's tabs logged more than the start-up's end: ${errors} ${warnings}; see ${log}")
  endif()
endforeach()

# A copy of the game in WORK/<name> with one edit; its run on a fresh home
# names exactly one error, matching named, and goes on to the lines on.
function(play_broken name file from to named)
  broken_game_play(${name} ${file} "${from}" "${to}" "the item info's tabs" play-tabs-1.txt)
  set(log ${WORK}/${name}.log)
  broken_game_expect_named(${name} "${errors}" "${named}" ${log})
  expect_once_in_order("${output}" ${log} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Without the perks' page the tab closes the new races and the menu stays;
# the tabs open nothing more.
play_broken(prefab Game.description "= \"popups/menupaneld\"\n" "= \"popups/menupaneld-gone\"\n"
  "PopupManager: Popups/MenuPanelD gives no popup with a panel\n"
  "sample-game panel new races opened\n" "MenuTabBar: tabs opens Popups/MenuPanelD\n"
  "sample-game panel new races closed dismissed\n")
expect_none(${WORK}/prefab.log "sample-game panel perks opened" "sample-game panel rider info opened")
# Without the perks' title the page shows and the tabs go on.
play_broken(text-key texts/strings_en.json "  \"perks_title\": \"Rider perks\",\n" ""
  "Localization: no text perks_title in strings_en\n"
  "sample-game panel perks opened\n" "PerkRow: rider_mika \\+20%\n" "sample-game panel rider info opened\n"
  "sample-game close clip press frame 70[0-9]\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the item info's tabs opened each of their pages, in English and German")
