# Runs the sample game (build/sample-game) headless with
# content/menu/inputs/play-four-races.txt: four races in one run, each from the
# menu and back to it through the results' Menu. Each race shows its
# results and the menu comes back after each with the coins won; only the
# third results bring the daily bonus (taken: the coins grow by the day's
# bonus), and their Menu still answers once it has gone. Each race loads
# its riders' and board's bundles once, and each is unloaded before the
# next race loads it again. None of them marks a return to the map.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUT=<play-four-races.txt>
#         -DWORK=<scratch folder> -P SampleGameFourRaces.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# A fixed day: the bonus taken at the third results is then still today's at the fourth.
set(run_language LANGUAGE=en ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
set(log ${WORK}/four-races.log)
run_headless_player("the sample game's four races" ${GAME} 9000 ${log} --input ${INPUT})
if(NOT output MATCHES "the input script quit")
  output_tail("${output}" tail)
  message(FATAL_ERROR "the four races did not reach the menu after the fourth; see ${log}; it ended:\n${tail}")
endif()
expect_only_startup_warning("${output}" ${log})
expect_none(${log} "Debug:LogError" "RaceResultsScreen: " "PopupManager: ")
# Races of the menu's race button: none is the map's, whose return panel
# the map would show when it next opens.
expect_none(${log} "back to the map's return panel")

set(results "sample-race results screen shown frame [0-9]+ with the way back to Menu\n")
set(launch "LevelRaceLaunch: race starts: SampleRace\n")
expect_matches(seen "${output}" "${results}" 4 "a results screen was shown" ${log})
expect_matches(seen "${output}" "${launch}" 4 "a race started" ${log})
expect_matches(seen "${output}" "panel daily bonus opened" 1 "the daily bonus was opened" ${log})
# Each race's results, then the menu with what it won; the bonus over the third.
set(rest "${output}")
foreach(menu "250 coins" "253 coins" "256 coins" "309 coins" "312 coins")
  string(FIND "${rest}" "sample-game menu shown in frame" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu with ${menu} did not come back; see ${log}")
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  if(NOT rest MATCHES "^sample-game menu shown in frame [0-9]+, ${menu},")
    string(REGEX MATCH "^[^\n]*" line "${rest}")
    message(FATAL_ERROR "the menu came back as \"${line}\", not with ${menu}; see ${log}")
  endif()
  string(FIND "${rest}" "${launch}" next)
  if(next EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${next} before)
  string(SUBSTRING "${rest}" ${next} -1 rest)
  string(FIND "${rest}" "sample-game menu shown in frame" back)
  string(SUBSTRING "${rest}" 0 ${back} race)
  if(NOT race MATCHES "${results}")
    message(FATAL_ERROR "the race after the menu with ${menu} showed no results before the menu; see ${log}")
  endif()
  if(menu STREQUAL "256 coins")
    expect_once_in_order("${race}" ${log} "${results}" "sample-game panel daily bonus opened, offered, 259 coins\n"
      "sample-game daily bonus taken, 309 coins\n")
  endif()
endforeach()
# The riders' and board's bundles: loaded once a race, unloaded before the next race's load.
foreach(model characters/rider_bolt_default characters/rider_mika_default characters/rider_nova_default
    boards/board_default_plain)
  string(REGEX MATCHALL "AssetBundleLoader: (loaded|unloaded) file://[^\n]*/Data/Raw/${model}\\.bundle"
    steps "${output}")
  string(REGEX REPLACE "AssetBundleLoader: (loaded|unloaded) [^;]*" "\\1" steps "${steps}")
  if(NOT steps STREQUAL "loaded;unloaded;loaded;unloaded;loaded;unloaded;loaded")
    message(FATAL_ERROR "${model}'s bundle went \"${steps}\" over the four races, not loaded once a race "
      "and unloaded before the next; see ${log}")
  endif()
endforeach()
