# Runs the sample game (build/sample-game) headless through an unlock notice
# (content/menu/inputs/play-unlock-notice.txt) on a save whose race entered the
# day's missions and whose rider unlock (Mika)
# has not been announced yet: the missions' compact list, whose first row's
# skip completes its mission; the game's GeneralMissionManager completes the
# objective and shows the pending notices: "Popups/PendingItem", the game's
# UnlockNoticePanel with the rider's name, the caption with the name filled
# in, the rider's picture (the game's TextureSprite) and the riders' button.
# In English and German; the notice's frame must match
# sample-unlock-notice[-de].png (MODE=compare) or become it (MODE=refresh).
# No run logs a warning or an error but the start-up loader's end. Then the
# run on copies of the game with the notice's prefab missing, with the
# rider's picture missing and with the rider screen's prefab missing, each
# named in one error, the missions going on.
# And a player meets one (content/menu/inputs/
# play-map-race-unlock.txt): the world map's first race rewards Mika, whose
# notice opens back on the menu after the race (sample-unlock-notice-won*.png,
# English and German).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuUnlockNotice.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the unlock notice")
set(broken_input play-unlock-notice.txt)

set(frames 450)
set(complaints ${menu_complaints} "UnlockNoticePanel: " "LocalizedSprite: ")

# The save's notice waits for the next completed objective, one of the
# day's missions its race entered.
function(seed_pending_notice home)
  seed_pending_rider_notice(${home})
  seed_days_missions(${home})
endfunction()

set(visit
  "sample-game panel mission summary opened\n"
  "sample-game skip clip press frame 25[0-9]\n"
  "GeneralMissionManager: objective daily_coins completed, 1 unlock notices pending\n"
  "sample-game panel unlock notice opened\n"
  "sample-game panel riders opened\n"
  "sample-game rider shown rider_mika\n"
  "sample-game panel unlock notice closed accepted\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/notice${suffix}.log)
  file(REMOVE_RECURSE ${WORK}/home)
  seed_pending_notice(${WORK}/home)
  run_headless_player("${broken_what}" ${GAME} ${frames} ${log} --input ${INPUTS}/${broken_input}
    --screenshot 340:${WORK}/sample-unlock-notice${suffix}.png
    --screenshot 440:${WORK}/sample-unlock-notice-riders${suffix}.png)
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  expect_only_the_startups_end(${log})
  list(APPEND pictures sample-unlock-notice${suffix} sample-unlock-notice-riders${suffix})
endforeach()

# The broken cases play on a save with the notice pending, too.
function(play_broken_notice name file from to)
  broken_game_copy(${name})
  broken_game_edit(${name} ${file} "${from}" "${to}")
  broken_game_build(${name})
  file(REMOVE_RECURSE ${WORK}/home)
  seed_pending_notice(${WORK}/home)
  set(run_language LANGUAGE=en)
  # The copy's errors are its case's to check (broken_game_expect_named).
  set(run_errors ".")
  run_headless_player("${broken_what} with its ${name} broken" ${WORK}/${name} ${frames} ${WORK}/${name}.log
    --input ${INPUTS}/${broken_input})
  logged_complaints(errors Error)
  set(errors "${errors}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

play_broken_notice(prefab Game.description "= \"popups/pendingitem\"\n" "= \"popups/pendingitem-gone\"\n")
expect_named(prefab "PopupManager: Popups/PendingItem gives no popup with a panel\n")
expect_none(${WORK}/prefab.log "sample-game panel unlock notice opened")
expect_once_in_order("${output}" ${WORK}/prefab.log "GeneralMissionManager: objective daily_coins completed, 1 unlock notices pending\n"
  "GeneralMissionManager: the unlock notice of rider_mika was not shown; it stays pending\n")

play_broken_notice(picture Game.description "= \"sprites/riders/rider_mika_icon\"\n" "= \"sprites/riders/rider_mika_icon-gone\"\n")
expect_named(picture "LocalizedSprite: no texture at Sprites/Riders/rider_mika_icon\n")
expect_once_in_order("${output}" ${WORK}/picture.log "sample-game panel unlock notice opened\n")

# Without the item screen's prefab the riders button names it once; the
# notice closes and the list is left open as it was.
play_broken_notice(screen Game.description "= \"popups/firsttableitem\"\n" "= \"popups/firsttableitem-gone\"\n")
expect_named(screen "PopupManager: Popups/FirstTableItem gives no popup with a panel\n")
expect_none(${WORK}/screen.log "sample-game panel riders opened")
expect_once_in_order("${output}" ${WORK}/screen.log "sample-game panel unlock notice opened\n"
  "sample-game panel unlock notice closed accepted\n")

# A player meets the notice: the map's first race rewards a rider, whose
# notice opens back on the menu after the race; its button opens the rider
# screen with the rider owned.
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  seed_days_missions(${WORK}/home)
  set(log ${WORK}/won${suffix}.log)
  run_headless_player("the rider won on the map" ${GAME} 3939 ${log} --input ${INPUTS}/play-map-race-unlock.txt
    --screenshot 3739:${WORK}/sample-unlock-notice-won${suffix}.png
    --screenshot 3889:${WORK}/sample-unlock-notice-won-riders${suffix}.png)
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log}
    "GameMapNodeServices: entering SampleRace for coast_sprint\n"
    "ContentRewardGrant: 'coast_sprint' grants its reward 'coast_sprint_prize'\n"
    "sample-race place 1 "
    "sample-race results screen shown frame"
    "GeneralMissionManager: back from a race, 1 unlock notices pending\n"
    "sample-game panel unlock notice opened\n"
    "sample-game panel riders opened\n"
    "sample-game rider shown rider_mika\n"
    "sample-game panel unlock notice closed accepted\n")
  expect_only_the_startups_end(${log})
  list(APPEND pictures sample-unlock-notice-won${suffix} sample-unlock-notice-won-riders${suffix})
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "a completed mission showed the save's pending unlock notice, in English and German, and the rider won on the map")
