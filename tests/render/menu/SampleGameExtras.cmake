# Runs the sample game (build/sample-game) headless with the results'
# extras visit of content/menu/inputs/play-results-extras.txt: three races in one
# run, the second and third through the results' Again. The first two
# results bring no extras; the third opens the daily bonus over them (taken:
# the coins grow by the day's bonus), then the mission group results with the
# coast group's row, for a mission the save holds as completed and not yet
# announced; their continue clears it. Each race is counted in the saved
# races started. In English and in German; the frames must match their stored
# references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-results-extras.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleGameExtras.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(prefs ${WORK}/home/Preferences/UserDefaults.txt)

# A saved value of the data home, as the save stores it under its key.
function(saved_value key out)
  file(STRINGS ${prefs} lines REGEX "^[a-z]\tPlayerPrefs\t${key}\t")
  string(REGEX REPLACE "^[a-z]\tPlayerPrefs\t${key}\t" "" value "${lines}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(language en de)
  game_language(${language})
  # A fixed day: the daily missions would reset at the desktop's midnight.
  list(APPEND run_language ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  # A fresh save, then the coast group's mission completed in an earlier
  # race and not announced yet.
  file(REMOVE_RECURSE ${WORK}/home)
  run_headless_player("the sample game's first start" ${GAME} 60 ${WORK}/first${suffix}.log)
  file(READ ${prefs} saved)
  string(REPLACE "\tunannouncedMissionIds\t[]" "\tunannouncedMissionIds\t[\"map_coast_coins\"]" seeded "${saved}")
  if(seeded STREQUAL saved)
    message(FATAL_ERROR "the first start saved no empty list of unannounced missions; see ${prefs}")
  endif()
  file(WRITE ${prefs} "${seeded}")

  screenshot_arguments(shots sample-menu-extras bonus${suffix}:5093 group${suffix}:5343 closed${suffix}:5543)
  set(log ${WORK}/extras${suffix}.log)
  run_headless_player("the sample game's three races" ${GAME} 5563 ${log} --input ${INPUT} ${shots})
  expect_none(${log} "no popup manager" "PopupManager: " "gives no popup with a panel" "Localization: no "
    "MissionGroupResultsPopup: " "RaceResultsScreen: " "Statistics: no statistic" "\\[\\[[a-z_]+\\]\\]")
  # Each race starts its run and plays the day's missions (the first race
  # enters them, the later ones keep them), and the daily race mission
  # counts it.
  expect_once_in_order("${output}" ${log} "RaceSession: the day's missions entered \\(3\\)\n")
  foreach(line "AssetSetLoader: the run starts with its first stage\n"
      "sample-race daily missions daily_coins [0-9]+/5, daily_races [0-9]/2"
      "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
    string(REGEX MATCHALL "${line}" seen "${output}")
    list(LENGTH seen count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "\"${line}\" appears ${count} times, not once a race; see ${log}")
    endif()
  endforeach()
  # Only the third race's results bring the extras.
  expect_once_in_order("${output}" ${log}
    "sample-race daily missions at the results daily_coins [0-9]+/5, daily_races 1/2"
    "sample-race daily missions at the results daily_coins [0-9]+/5, daily_races 2/2"
    "sample-race daily missions at the results daily_coins [0-9]+/5, daily_races 3/2"
    "sample-game panel daily bonus opened, offered, [0-9]+ coins"
    "sample-game daily bonus taken, [0-9]+ coins"
    "sample-game panel mission group results opened")
  string(REGEX MATCH "daily bonus opened, offered, ([0-9]+) coins" offered "${output}")
  set(before ${CMAKE_MATCH_1})
  string(REGEX MATCH "daily bonus taken, ([0-9]+) coins" taken "${output}")
  math(EXPR bonus "${CMAKE_MATCH_1} - ${before}")
  if(NOT bonus EQUAL 50)
    message(FATAL_ERROR "the daily bonus gave ${bonus} coins, not the first day's 50; see ${log}")
  endif()

  saved_value(statistics statistics)
  if(NOT statistics MATCHES "\"races_started\":3\\.0")
    message(FATAL_ERROR "the save counts other than three races started: ${statistics}")
  endif()
  saved_value(unannouncedMissionIds unannounced)
  if(NOT unannounced STREQUAL "[]")
    message(FATAL_ERROR "the group results' continue left ${unannounced} unannounced")
  endif()
  foreach(picture bonus group closed)
    check_picture(${WORK}/sample-menu-extras-${picture}${suffix}.png ${REFERENCES}/sample-menu-extras-${picture}${suffix}.png)
  endforeach()
endforeach()
message(STATUS "three races counted; the third results showed the daily bonus, then the coast group's results, in English and German")
