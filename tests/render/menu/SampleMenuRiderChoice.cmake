# Runs the sample game (build/sample-game) headless through the rider choice
# after a race (content/menu/inputs/play-rider-choice.txt): the save's selected
# rider, Bolt, is held with its last trial token; the race spends it, so the
# results' menu button logs the results' error for a rider that is not
# unlocked and opens the game's RiderChoicePanel ("Popups/RiderChoice") for
# Bolt; its keep button chooses Bolt, whom the player does not own, so
# Bolt's rider popup opens over the choice and the choice stays open. In
# English and German; the frames must match sample-rider-choice-<stage>.png
# and sample-rider-choice-<stage>-de.png (MODE=compare) or become them
# (MODE=refresh). No run logs a warning or an error but the start-up
# loader's end and the results' own error.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuRiderChoice.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 3019)
set(not_unlocked "RaceResultsScreen: the selected rider is not unlocked")
set(allowed "start-up: loading complete|${not_unlocked}")
set(run_errors "${not_unlocked}")
set(prefs ${WORK}/home/Preferences/UserDefaults.txt)

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  # A save after a trial's earlier races: Bolt selected, one token left.
  file(WRITE ${prefs} "orvex-user-defaults 1\n"
    "s\tPlayerPrefs\tdataVersion\t1\n"
    "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
    "s\tPlayerPrefs\townedItems\t[[{\"id\":\"rider_default\",\"variants\":[\"default\"],\"owned\":true},"
    "{\"id\":\"rider_bolt\",\"variants\":[],\"count\":1}],"
    "[{\"id\":\"board_default\",\"variants\":[\"default\"],\"owned\":true}]]\n"
    "s\tPlayerPrefs\tselectedItemIds\t[\"rider_bolt\",\"board_default\"]\n")
  language_screenshots(shots sample-rider-choice offered:2799 kept:2989)
  set(log ${WORK}/rider-choice${suffix}.log)
  run_headless_player("the rider choice" ${GAME} ${frames} ${log} --input ${INPUTS}/play-rider-choice.txt ${shots})
  expect_none(${log} ${menu_complaints} "RiderChoicePanel: no " "rider choice closed (accepted|dismissed)")
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, [0-9]+ coins, rider rider_bolt"
    "RaceSession: race started\n"
    "sample-race results frame [0-9]+"
    "${not_unlocked}\n"
    "sample-game panel rider choice opened\n"
    "RiderChoicePanel: offers rider_bolt\n"
    "sample-game panel rider info opened\n")
  expect_no_complaints_but("the rider choice" "${allowed}" ${log})
  # The race spent the last token; the choice kept Bolt selected in his own outfit.
  file(STRINGS ${prefs} owned REGEX "^s\tPlayerPrefs\townedItems\t")
  if(NOT owned MATCHES "\\{\"id\":\"rider_bolt\",\"variants\":\\[\\],\"selectedVariant\":\"default\",[^}]*\"count\":0,")
    message(FATAL_ERROR "the race did not spend Bolt's last token or the choice gave him no outfit; see ${prefs}")
  endif()
  file(STRINGS ${prefs} selected REGEX "^s\tPlayerPrefs\tselectedItemIds\t")
  if(NOT selected MATCHES "\\[\"rider_bolt\",\"board_default\"\\]$")
    message(FATAL_ERROR "the choice did not keep Bolt selected; see ${prefs}")
  endif()
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the results' rider choice offered the rider whose trial ended and its keep opened his rider popup, in English and German")
