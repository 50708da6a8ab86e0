# Runs the sample race (build/race) headless to check its computer racers as
# the roster makes them from the asset table's race setup: each driver gets
# its stats, each racer (the player's too) its mount and its rider from
# their model bundles, animated from the racer's flags (idle on the grid,
# riding once released).
# The grid and the riding frames must match their stored references
# (MODE=compare) or become them (MODE=refresh). Then the stored asset table
# is damaged: it is named in one error and the race goes on with the
# computer racers in their lanes without stats; and a rider's model bundle is missing
# or damaged: that racer's mount comes without its rider, the others ride
# theirs, and the race goes on. Then the player rides Bolt: no computer
# racer rides him. Last a player owning every rider races to the podium.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> [-DINPUT=<scripted keys>] -P SampleRiders.cmake
if(NOT DEFINED INPUT)
  get_filename_component(INPUT ${CMAKE_CURRENT_LIST_DIR}/../../../content/race/SampleRaceInput.txt ABSOLUTE)
endif()
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
# The gate releases the racers on frame 56.
# The go protects the player, and the release's fire the computer racers,
# each of which then blinks: the grid is shot while the camera director's
# own view shows it, all four racers there.
set(stages grid:183 riding:219)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "DataDocument: .asset_table. does not parse|OpponentDriver: no stats for Computer[123]|AssetBundleLoader: (download of )?file://[^\n]*/broken/Data/Raw/characters/rider_mika_default.bundle")

function(run_race folder frames log)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  if(DEFINED stored_table)
    # The preferences' text store, holding the asset table given.
    file(WRITE ${WORK}/home/Preferences/UserDefaults.txt
      "orvex-user-defaults 1\ns\tPlayerPrefs\tgu_asset_table\t${stored_table}\n")
  endif()
  run_headless_player("the sample race" ${folder} ${frames} ${log} --input ${INPUT} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The race runs past the finish (frame 1722) to the podium.
set(frames 1994)

# Every computer racer races on its request: its models and, as it starts
# on the grid, its stats (its driver's speed and uses come from them).
screenshot_arguments(shots sample-riders ${stages})
run_race(${RACE} ${frames} ${WORK}/sample-riders.log ${shots})
expect_once_in_order("${output}" ${WORK}/sample-riders.log
  "AssetBundleLoader: loaded [^\n]*/Data/Raw/characters/rider_bolt_default.bundle"
  "OpponentDriver: stats loaded for Computer1\n"
  "OpponentDriver: stats loaded for Computer2\n"
  "OpponentDriver: stats loaded for Computer3\n"
  "AssetBundleLoader: loaded [^\n]*/Data/Raw/boards/board_default_plain.bundle"
  "sample-race released frame 190\n"
  "sample-race place 1 "
  "sample-race ranking Player,Computer[1-3],Computer[1-3],Computer[1-3]\n")
expect_none(${WORK}/sample-riders.log "no stats for" "races without its models" "no prefab loaded" "NamedAssetTable:"
  "has no character definition" "no model file for")
# Each racer's character component holds what its models were built from;
# each computer racer's loadout is its character and board, and its stats'
# abilities and slot values (the third slot holds its health, which its
# rider's stats in the game data give). The race setup's third record is
# the player's own rider: Bolt rides in its place, on its stats.
foreach(racer "Computer1|rider_bolt|Sprint, Guard, Strike, slots 2, 1, 1, health 1"
              "Computer2|rider_mika|Guard, Strike, Sprint, slots 1, 2, 2, health 2"
              "Computer3|rider_bolt|Strike, Sprint, Guard, slots 1, 1, 1, health 1" "Player|rider_default")
  string(REPLACE "|" ";" racer "${racer}")
  list(GET racer 0 name)
  list(GET racer 1 rider)
  expect_matches(built "${output}" "RacerCharacter: ${name} races as ${rider} \\(default\\) on board_default\n" 1
    "${name}'s character component was told its models" ${WORK}/sample-riders.log)
  list(LENGTH racer fields)
  if(fields GREATER 2)
    list(GET racer 2 loadout)
    expect_once_in_order("${output}" ${WORK}/sample-riders.log
      "RacerLoadout: Racer_${rider} rides ${rider} on board_default with ${loadout}\n"
      "OpponentDriver: stats loaded for ${name}\n")
  endif()
endforeach()
expect_matches(carried "${output}" "RacerLoadout: Racer_rider_[a-z]+ carries the abilities SprintAbility, GuardAbility, SprintAbility\n" 3
  "a computer racer's loadout carried its abilities" ${WORK}/sample-riders.log)
# The player's health is its saved rider's and board's.
expect_once_in_order("${output}" ${WORK}/sample-riders.log
  "RacerLoadout: Racer_Player rides the saved rider_default on board_default, health 0\n")
# On the grid the four racers stand side by side: the shadow falls left of
# the leftmost mount.
expect_shadow_under_racer(${WORK}/sample-riders-grid.png 132,145,4,6 136,170,8,6)
expect_player_shadow(${WORK}/sample-riders-riding.png)
foreach(stage IN LISTS stages)
  string(REGEX REPLACE ":.*" "" name "${stage}")
  check_picture(${WORK}/sample-riders-${name}.png ${REFERENCES}/sample-riders-${name}.png)
endforeach()

# The pictures below are shot, as the grid's, while every racer shows.
# A damaged asset table: one error names it; the computer racers race in
# their lanes without stats (their drivers' default speeds, faster than the
# player's), on their boxes, and the race ends with the racers still riding ranked.
set(stored_table "{\"entries\": {\"classic\": ")
run_race(${RACE} ${frames} ${WORK}/sample-riders-damaged-table.log
  --screenshot 183:${WORK}/sample-riders-damaged-table.png)
unset(stored_table)
string(REGEX MATCHALL "asset_table" named "${output}")
list(LENGTH named count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the damaged asset table was named ${count} times, not once; see ${WORK}/sample-riders-damaged-table.log")
endif()
expect_once_in_order("${output}" ${WORK}/sample-riders-damaged-table.log
  "DataDocument: \"asset_table\" does not parse"
  "sample-race racers 4 on lanes 1,0,2,3\n"
  "OpponentDriver: no stats for Computer1"
  "OpponentDriver: no stats for Computer2"
  "OpponentDriver: no stats for Computer3"
  "sample-race place [1-4] "
  "sample-race ranking [A-Za-z0-9,]*Player[A-Za-z0-9,]*\n")
expect_none(${WORK}/sample-riders-damaged-table.log "AssetBundleLoader: model [^\n]*rider_mika_default"
  "racer Computer[1-3] races without its models")
# The rival pool loads its rival's model (the save's rider's replacement)
# once; no racer asks for it.
string(REGEX MATCHALL "AssetBundleLoader: model [^\n]*rider_bolt_default" loads "${output}")
list(LENGTH loads count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the rider_bolt model was asked for ${count} times, not once for the rival; see ${WORK}/sample-riders-damaged-table.log")
endif()
check_picture(${WORK}/sample-riders-damaged-table.png ${REFERENCES}/sample-riders-damaged-table.png)

# A rider's model bundle missing, then damaged: that racer's mount carries
# no rider, the others ride theirs, and the race goes on.
set(broken ${WORK}/broken)
file(COPY ${RACE}/Data DESTINATION ${broken})
set(bundle ${broken}/Data/Raw/characters/rider_mika_default.bundle)
foreach(name missing damaged)
  spoil_file(${bundle} ${name})
  run_race(${broken} ${frames} ${WORK}/sample-riders-${name}-model.log
    --screenshot 183:${WORK}/sample-riders-${name}-model.png)
  # The file is named in one error; nothing claims it loaded.
  expect_once_in_order("${output}" ${WORK}/sample-riders-${name}-model.log
    "AssetBundleLoader: [^\n]*rider_mika_default.bundle( failed| holds no bundle)"
    "AssetBundleLoader: racer Computer2 races without its models\n"
    "sample-race place 1 "
    "sample-race ranking Player,Computer[1-3],Computer[1-3],Computer[1-3]\n")
  string(REGEX MATCHALL "[^\n]*(rider_mika|Computer2)[^\n]*\nOrvexEngine.Debug:Internal_Log[^\n]*\nOrvexEngine.Debug:LogError"
    errors "${output}")
  list(LENGTH errors count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "the ${name} rider bundle gave ${count} errors, not one; see ${WORK}/sample-riders-${name}-model.log")
  endif()
  expect_none(${WORK}/sample-riders-${name}-model.log "racer Computer[13] races without its models" "no stats for"
    "AssetBundleLoader: loaded [^\n]*rider_mika_default" "no prefab loaded")
  check_picture(${WORK}/sample-riders-${name}-model.png ${REFERENCES}/sample-riders-missing-model.png)
  if(MODE STREQUAL "refresh")
    break()
  endif()
endforeach()
# The player on Bolt, the race setup's first rider: no computer racer
# rides him (Computer1 rides Nova in his place), and the grid holds one
# Bolt, the player's racer.
file(REMOVE_RECURSE ${WORK}/home)
file(WRITE ${WORK}/home/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
  "s\tPlayerPrefs\tdataVersion\t1\n"
  "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
  "s\tPlayerPrefs\townedItems\t[[{\"id\":\"rider_default\",\"variants\":[\"default\"],\"owned\":true},"
  "{\"id\":\"rider_bolt\",\"variants\":[\"default\"],\"owned\":true}],"
  "[{\"id\":\"board_default\",\"variants\":[\"default\"],\"owned\":true}]]\n"
  "s\tPlayerPrefs\tselectedItemIds\t[\"rider_bolt\",\"board_default\"]\n")
screenshot_arguments(shots sample-riders-bolt grid:183)
run_headless_player("the sample race on Bolt" ${RACE} 239 ${WORK}/sample-riders-bolt.log --input ${INPUT} ${shots})
foreach(racer "Computer1|rider_default" "Computer2|rider_mika" "Computer3|rider_default" "Player|rider_bolt")
  string(REPLACE "|" ";" racer "${racer}")
  list(GET racer 0 name)
  list(GET racer 1 rider)
  expect_matches(built "${output}" "RacerCharacter: ${name} races as ${rider} \\(default\\) on board_default\n" 1
    "${name}'s character component was told its models" ${WORK}/sample-riders-bolt.log)
endforeach()
expect_none(${WORK}/sample-riders-bolt.log "Computer[1-3] races as rider_bolt")
check_picture(${WORK}/sample-riders-bolt-grid.png ${REFERENCES}/sample-riders-bolt-grid.png)
# A player owning every rider: the rival pool builds Bolt, the player's
# replacement, and Mika, the other owned rider, while the race loads the save,
# and the race runs to its podium.
file(REMOVE_RECURSE ${WORK}/home)
file(WRITE ${WORK}/home/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
  "s\tPlayerPrefs\tdataVersion\t1\n"
  "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
  "s\tPlayerPrefs\townedItems\t[[{\"id\":\"rider_default\",\"variants\":[\"default\"],\"owned\":true},"
  "{\"id\":\"rider_bolt\",\"variants\":[\"default\"],\"owned\":true},"
  "{\"id\":\"rider_mika\",\"variants\":[\"default\"],\"owned\":true}],"
  "[{\"id\":\"board_default\",\"variants\":[\"default\"],\"owned\":true}]]\n"
  "s\tPlayerPrefs\tselectedItemIds\t[\"rider_default\",\"board_default\"]\n")
run_headless_player("the sample race owning every rider" ${RACE} ${frames} ${WORK}/sample-riders-all-owned.log --input ${INPUT})
expect_once_in_order("${output}" ${WORK}/sample-riders-all-owned.log
  "RivalRacerPool: built rider_bolt_default_rival \\(1 of 2\\)"
  "RivalRacerPool: built rider_mika_default_rival \\(2 of 2\\)"
  "sample-race place 1 "
  "sample-race ranking Player,Computer[1-3],Computer[1-3],Computer[1-3]\n")
message(STATUS "the computer racers raced on the asset table's stats and models, and without a table or a model")
