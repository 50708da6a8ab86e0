# The whole game (build/sample-game) on saves damaged in one field each and
# on a data home that cannot be written, played headless from the menu
# through a race back to the menu. Each damage is named once (an error, or
# a warning where a known choice replaces an unknown one), nothing throws,
# the race starts and its coins reach the menu:
# - owned items "[]" or "[null]": the default rider and board are owned;
# - a selected rider or board the save does not own: the default one races;
# - the data home a file: the game plays without saving and says so once.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DINPUT=<the whole game's race keys>
#         -DTUTORIAL_INPUT=<the tutorial race's keys> -DWORK=<scratch folder> -P SampleDamagedSaves.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# case, the stored field, its damaged value, the complaint (Error or
# Warning) and the start of its line.
set(cases
  "owned-none|ownedItems|[]|Error|Save: the stored value of ownedItems "
  "owned-null|ownedItems|[null]|Error|Save: the stored value of ownedItems "
  "rider-unknown|selectedItemIds|[\"rider_nobody\",\"board_default\"]|Warning|Save: the selected Rider rider_nobody "
  "board-unknown|selectedItemIds|[\"rider_default\",\"board_nobody\"]|Warning|Save: the selected Board board_nobody ")

# The race from the menu and back with its coins: `coins` before it.
function(expect_race_and_menu log coins)
  math(EXPR after "${coins} + 3")
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, ${coins} coins, rider rider_default"
    "LevelRaceLaunch: race starts: SampleRace"
    "sample-race results frame [0-9]+ coins 3 saved ${after}\n"
    "sample-game menu shown in frame [0-9]+, ${after} coins")
endfunction()

# Exactly one complaint of kind, matching named; none of the other kind but
# the start-up loader's completion.
function(expect_named_once what kind named log)
  string(REPLACE ";" "," output "${output}")
  logged_complaints(found ${kind})
  list(FILTER found EXCLUDE REGEX "^start-up: loading complete\n")
  list(LENGTH found count)
  if(NOT count EQUAL 1 OR NOT found MATCHES "^${named}")
    message(FATAL_ERROR "${what} gave ${count} ${kind} lines, not one \"${named}\" (${found}); see ${log}")
  endif()
  expect_no_complaints_but("${what}" "start-up: loading complete|${named}[^\n]*" ${log})
endfunction()

set(prefs ${WORK}/home/Preferences/UserDefaults.txt)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 key)
  list(GET case 2 damaged)
  list(GET case 3 kind)
  list(GET case 4 named)
  # A whole save first, then the one field damaged.
  file(REMOVE_RECURSE ${WORK}/home)
  run_headless_player("the first start (${name})" ${GAME} 60 ${WORK}/${name}-first.log)
  file(STRINGS ${prefs} lines)
  set(saved "")
  set(found FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^s\tPlayerPrefs\t${key}\t")
      set(line "s\tPlayerPrefs\t${key}\t${damaged}")
      set(found TRUE)
    endif()
    string(APPEND saved "${line}\n")
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "the first start saved no ${key}; see ${prefs}")
  endif()
  file(WRITE ${prefs} "${saved}")
  set(log ${WORK}/${name}.log)
  set(run_errors "${named}")
  run_headless_player("the game on a save with ${key} ${damaged}" ${GAME} 2964 ${log} --input ${INPUT})
  unset(run_errors)
  expect_race_and_menu(${log} 250)
  expect_named_once("the save with ${key} ${damaged}" ${kind} "${named}" ${log})
  # The repaired save is kept: the next start names nothing.
  run_headless_player("the next start (${name})" ${GAME} 60 ${WORK}/${name}-next.log)
  expect_no_complaints_but("the next start after ${name}" "start-up: loading complete" ${WORK}/${name}-next.log)
endforeach()

# A data home that is a file: nothing can be written there. The game says
# once that it plays without saving; its first race (the tutorial's, as
# nothing could be seeded, played with the tutorial's keys: its race waits
# for each step) brings its coins to the menu for the run.
file(WRITE ${WORK}/home-file "not a folder\n")
set(log ${WORK}/unwritable.log)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-file
    ${PLAYER} --headless --offline --frames 2994 --fixed-step ${step} --size ${size} --input ${TUTORIAL_INPUT} ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${log} "${output}")
if(NOT result EQUAL 0)
  output_tail("${output}" tail)
  message(FATAL_ERROR "the player did not run on an unwritable home (${result}); see ${log}; it ended:\n${tail}")
endif()
set(run_errors "Save: the data home cannot be written|PlayerPrefs: could not write the preferences to [^\n]*/home-file/")
expect_run_reached_its_end("the game on an unwritable home" "${output}" ${log})
unset(run_errors)
if(output MATCHES "Exception")
  message(FATAL_ERROR "the game on an unwritable home threw; see ${log}")
endif()
if(NOT output MATCHES "sample-game menu shown in frame [0-9]+, 250 coins[^\n]*\n.*LevelRaceLaunch: race starts: SampleRace")
  message(FATAL_ERROR "no race started from the menu on an unwritable home; see ${log}")
endif()
expect_once_in_order("${output}" ${log} "sample-race results frame [0-9]+ coins [0-9]+ saved [0-9]+\n")
string(REGEX MATCH "sample-race results frame [0-9]+ coins [0-9]+ saved ([0-9]+)\n" results "${output}")
if(NOT output MATCHES "${results}.*sample-game menu shown in frame [0-9]+, ${CMAKE_MATCH_1} coins")
  message(FATAL_ERROR "the race's coins did not reach the menu on an unwritable home; see ${log}")
endif()
# (the line's ";" reads as "," in the logged list)
set(told "Save: the data home cannot be written. the game plays on without saving")
expect_named_once("the game on an unwritable home" Error "${told}" ${log})
expect_matches(engine "${output}" "PlayerPrefs: could not write the preferences" 1
  "the engine's store told of its failed writes" ${log})
message(STATUS "each damaged save and the unwritable home were named once and the game raced on")
