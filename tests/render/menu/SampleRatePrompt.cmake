# Runs the sample game (build/sample-game) headless with
# content/menu/inputs/play-rate-prompt.txt: five races through the menu in
# one run, on a save of rank 2 that has not answered the rate question. The
# results ask for the rate prompt from the third race on; the third time
# they ask, over the fifth results, the rate question opens (a picture),
# answered No: the save then holds the question answered. In English and in
# German, with no complaint in the log; the frames must match their stored
# references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-rate-prompt.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleRatePrompt.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(results "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
foreach(language en de)
  game_language(${language})
  # A fixed day: the daily bonus taken over the third results is still
  # today's over the fifth.
  list(APPEND run_language ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  file(REMOVE_RECURSE ${WORK}/home)
  seed_balances(${WORK}/home 250 5)
  save_holds_number(${WORK}/home rank 2)
  set(log ${WORK}/rate-prompt${suffix}.log)
  # The 12th awaited line is the rate question's opening.
  run_headless_player("the sample game's five races" ${GAME} 13000 ${log} --input ${INPUT}
    --screenshot 60@12:${WORK}/sample-rate-question${suffix}.png)
  if(NOT output MATCHES "the input script quit")
    output_tail("${output}" tail)
    message(FATAL_ERROR "the five races did not reach the menu after the rate question; see ${log}; it ended:\n${tail}")
  endif()
  expect_only_startup_warning("${output}" ${log})
  expect_none(${log} "Debug:LogError" "PopupManager: " "RaceResultsScreen: " "gives no popup with a panel"
    "Localization: no " "\\[\\[[a-z_]+\\]\\]")
  expect_matches(seen "${output}" "${results}" 5 "a results screen was shown" ${log})
  expect_matches(seen "${output}" "panel rate question opened" 1 "the rate question was opened" ${log})
  # Not before the fifth results: the first two ask nothing, the third and
  # fourth only count.
  string(FIND "${output}" "panel rate question opened" asked)
  string(SUBSTRING "${output}" 0 ${asked} before)
  expect_matches(seen "${before}" "${results}" 5 "a results screen came before the rate question" ${log})
  string(SUBSTRING "${output}" ${asked} -1 after)
  expect_once_in_order("${after}" ${log} "panel rate question closed dismissed\n"
    "sample-game menu shown in frame [0-9]+, ")
  # The rate prompt's answered flag.
  file(STRINGS ${WORK}/home/Preferences/UserDefaults.txt answered REGEX "^i\tPlayerPrefs\tflagH\t")
  if(NOT answered STREQUAL "i\tPlayerPrefs\tflagH\t1")
    message(FATAL_ERROR "the save does not hold the rate question answered (\"${answered}\"); see ${WORK}/home")
  endif()
  check_picture(${WORK}/sample-rate-question${suffix}.png ${REFERENCES}/sample-rate-question${suffix}.png)
endforeach()
message(STATUS "the fifth results asked the rate question, in English and German")
