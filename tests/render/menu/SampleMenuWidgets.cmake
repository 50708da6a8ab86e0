# Runs the sample game (build/sample-game) headless through the links' help
# (content/menu/inputs/play-widgets-1.txt): the settings' links, whose help row opens
# the game's StaticAcceptPopup; its rows open the game's MessageLinePopup
# (its text given, its bar filled to the prefab's percentage), closed, and
# the game's AcknowledgeNoticePopup, whose button sends the two acknowledge
# events and closes it accepted, and the game's TextListPopup (its title and
# lines given, in its scroll area), closed, the game's AbilityInfoPopup of
# the rider Bolt (its name in the title, its ability's value as a
# percentage), closed, and the game's CountdownPopup (its two texts given,
# between them the time the game's daily calendar has left of the day, on a
# fixed clock), closed; the help accepted by its OK, opened again and
# dismissed by its close. Each popup's opening and result are logged
# beside the game's class, in English and German (LANGUAGE=de); the frames
# must match sample-widgets-<screen>.png and sample-widgets-<screen>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end.
# Then the run on copies of the game with the help's prefab missing, the
# message line's text missing and the ability's text missing: each named in
# one error, the links going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuWidgets.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 1340)
set(complaints ${menu_complaints} "ToolkitSprite: ")

# The help's popups in the order the visit opens and closes them.
set(visit
  "sample-game links clip press frame 16[0-9]\n"
  "sample-game panel links opened\n"
  "sample-game help clip press frame 24[0-9]\n"
  "sample-game message clip press frame 33[0-9]\n"
  "sample-game panel message line opened\n"
  "sample-game close clip press frame 42[0-9]\n"
  "sample-game panel message line closed accepted\n"
  "sample-game notice clip press frame 48[0-9]\n"
  "sample-game panel acknowledge notice opened\n"
  "sample-game gotit clip press frame 56[0-9]\n"
  "sample-game notice acknowledged frame 56[0-9]\n"
  "sample-game notice follow-up frame 56[0-9]\n"
  "sample-game panel acknowledge notice closed accepted\n"
  "sample-game list clip press frame 62[0-9]\n"
  "sample-game panel text list opened\n"
  "sample-game close clip press frame 70[0-9]\n"
  "sample-game panel text list closed accepted\n"
  "sample-game ability clip press frame 76[0-9]\n"
  "sample-game panel ability info opened\n"
  "AbilityInfoPopup: rider_bolt shows its ability coins\n"
  "sample-game close clip press frame 84[0-9]\n"
  "sample-game panel ability info closed accepted\n"
  "sample-game countdown clip press frame 90[0-9]\n"
  "sample-game panel countdown opened\n"
  "CountdownPopup: 13:59:2[0-9] left\n"
  "sample-game close clip press frame 98[0-9]\n"
  "sample-game panel countdown closed accepted\n"
  "sample-game ok clip press frame 104[0-9]\n"
  "sample-game panel help closed accepted\n"
  "sample-game help clip press frame 110[0-9]\n"
  "sample-game close clip press frame 116[0-9]\n"
  "sample-game panel help closed dismissed\n"
  "sample-game close clip press frame 122[0-9]\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  # The countdown's time left of the day stays the same on every run.
  list(APPEND run_language ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-widgets links:200 help:300 messageline:390 notice:540 textlist:680 abilityinfo:820
    countdown:960)
  set(log ${WORK}/widgets${suffix}.log)
  run_headless_player("the links' help" ${GAME} ${frames} ${log} --input ${INPUTS}/play-widgets-1.txt ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  string(REGEX MATCHALL "sample-game panel help opened\n" opened "${output}")
  list(LENGTH opened count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "the help opened ${count} times, not twice; see ${log}")
  endif()
  logged_complaints(errors Error)
  logged_complaints(warnings Warning)
  if(NOT errors STREQUAL "" OR NOT warnings MATCHES "^start-up: loading complete\n[^\n]*\n[^\n]*$")
    message(FATAL_ERROR "the links' help logged more than the start-up's end: ${errors} ${warnings}; see ${log}")
  endif()
endforeach()

# A copy of the game in WORK/<name> with one edit; its run on a fresh home
# names exactly one error, matching named, and goes on to the line on.
function(play_broken name file from to named on)
  set(run_errors "${named}")
  broken_game_copy(${name})
  broken_game_edit(${name} ${file} "${from}" "${to}")
  broken_game_build(${name})
  file(REMOVE_RECURSE ${WORK}/home)
  set(log ${WORK}/${name}.log)
  set(run_language LANGUAGE=en ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  run_headless_player("the links' help with its ${name} broken" ${WORK}/${name} ${frames} ${log}
    --input ${INPUTS}/play-widgets-1.txt)
  logged_complaints(errors Error)
  broken_game_expect_named(${name} "${errors}" "${named}" ${log})
  expect_once_in_order("${output}" ${log} "sample-game panel links opened\n"
    "sample-game help clip press frame 24[0-9]\n" "${on}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

play_broken(prefab Game.description "= \"popups/help\"\n" "= \"popups/help-gone\"\n"
  "PopupManager: Popups/Help gives no popup with a panel\n"
  "sample-game website clip press frame 33[0-9]\n")
# Without the help its rows' touches reach the links below: the website's
# question, the links still taking touches.
expect_none(${WORK}/prefab.log "sample-game panel help opened")
play_broken(text-key texts/strings_en.json "  \"help_message_line\": \"Your season is 60% done.\",\n" ""
  "Localization: no text help_message_line in strings_en\n"
  "sample-game close clip press frame 122[0-9]\n")
expect_once_in_order("${output}" ${WORK}/text-key.log "sample-game panel message line closed accepted\n"
  "sample-game panel acknowledge notice closed accepted\n" "sample-game panel text list closed accepted\n"
  "sample-game panel ability info closed accepted\n" "sample-game panel countdown closed accepted\n"
  "sample-game panel help closed dismissed\n")
play_broken(ability-text texts/strings_en.json "  \"ability_coins_text\": \"Collects {value}% more coins\",\n" ""
  "Localization: no text ability_coins_text in strings_en\n"
  "sample-game close clip press frame 122[0-9]\n")
expect_once_in_order("${output}" ${WORK}/ability-text.log "AbilityInfoPopup: rider_bolt shows its ability coins\n"
  "sample-game panel ability info closed accepted\n" "sample-game panel countdown closed accepted\n"
  "sample-game panel help closed dismissed\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the links' help opened each of its popups, in English and German")
