# Runs the sample game (build/sample-game) headless with the scripted visit of
# content/menu/inputs/play.txt: the start-up loader boots into the menu, the riders
# panel's carousel is dragged to a rider that is then bought, the shop lists
# its items, the settings switch the music off, and race loads the race
# level. The launch image (frame 0, while the engine starts: never a black
# window), the menu, riders, shop and settings frames must match their stored
# references (MODE=compare) or become them (MODE=refresh). A second run on
# the same save starts with the bought rider, the coins left and the music
# off. The first scene's asset bundle loader reads its four start-up bundles
# before the menu (beside it its interstitial ads' controller finds no ad
# network on the desktop); with one missing and one damaged it names each and the
# game goes on. Then the track bundle is missing and damaged: each is named, the
# race level is not loaded and the menu goes on taking touches; one rebuilt
# without its racer (from the race folder's description) is named by the
# race level, which goes back to the menu.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play.txt> -DRACE_INPUT=<play-race.txt> -DSOURCES=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DBUILDER=<orvex-content-builder> -DRACE=<the race's built folder>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleGame.cmake
set(step 0.0166666667)
set(size 320x240)
set(stages launch:0 menu:80 riders:165 shop:280 settings:390)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "AssetBundleLoader: (download of )?file://[^\n]*/(broken|silent)/|RaceTrackBundle: the track bundle [^\n]*/broken/|TrackBundleCheck: [^\n]*/broken/|Sound (music_menu|ui_click): no audio clip at |GameAudio: the clips file [^\n]*/silent/|Asset bundle is incomplete|The orvex3d file is not a valid asset bundle")

function(run_game folder frames input log)
  run_headless_player("the sample game" ${folder} ${frames} ${log} --input ${input} ${ARGN})
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Each pattern once, in the order given.
function(expect_in_order log)
  expect_once_in_order("${output}" "${log}" ${ARGN})
endfunction()

# The player's screenshot options for stages "name:frame".
function(stage_shots out)
  screenshot_arguments(shots sample-game ${ARGN})
  set(${out} ${shots} PARENT_SCOPE)
endfunction()

function(check_stages)
  foreach(stage IN LISTS ARGN)
    string(REGEX REPLACE ":.*" "" name "${stage}")
    check_picture(${WORK}/sample-game-${name}.png ${REFERENCES}/sample-game-${name}.png)
  endforeach()
endfunction()

# Warnings and errors the whole game logs on its own, each a pattern of its
# message's first line: the start-up loader says it is complete as a
# warning. The data holds every global manager the player registers, so none
# is made from code ("Loading manager failed", a console line, fails the run
# too), and the script runtime is asked for the version its assemblies name.
set(known_log_entries
  "^start-up: loading complete$")

# A log entry is the lines up to its "(Filename: ...)" mark; it is a warning
# or an error when a script logged it as one or the engine did (its own
# entries name no script binding). Lines starting "WARNING" or "ERROR" are
# Mono's, the loading of the managers the console's. Fails naming the first
# of them the list above does not hold.
function(known_log_entry line out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(pattern IN LISTS known_log_entries)
    if(line MATCHES "${pattern}")
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(expect_clean_log log)
  file(READ ${log} text)
  # One list item per line, whatever the lines hold.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(first "")
  set(previous "")
  set(scripted FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(.*)\\(Filename: ([^ ]*) Line: [0-9]+\\)$")
      if(first STREQUAL "")
        string(STRIP "${CMAKE_MATCH_1}" first)
        if(first STREQUAL "")
          set(first "${previous}")
        endif()
      endif()
      string(STRIP "${first}" first)
      if(NOT CMAKE_MATCH_2 STREQUAL "DebugBindings" OR scripted)
        known_log_entry("${first}" known)
        if(NOT known)
          message(FATAL_ERROR "the game logged \"${first}\" as a warning or an error; see ${log}")
        endif()
      endif()
      set(first "")
      set(scripted FALSE)
    elseif(line MATCHES "^(WARNING|ERROR|Loading manager failed)")
      known_log_entry("${line}" known)
      if(NOT known)
        message(FATAL_ERROR "the game logged \"${line}\"; see ${log}")
      endif()
    elseif(line STREQUAL "")
      # Entries end in an empty line.
      set(first "")
      set(scripted FALSE)
    elseif(line MATCHES "^OrvexEngine\\.Debug:Internal_Log")
      # A script's entry: its message is the line before its stack.
      set(first "${previous}")
    elseif(line MATCHES "Debug:Log(Warning|Error|Exception)")
      set(scripted TRUE)
    endif()
    string(STRIP "${line}" stripped)
    if(NOT stripped STREQUAL "")
      set(previous "${stripped}")
    endif()
  endforeach()
endfunction()

# The sample reaches nothing outside this machine: every address in its
# sources is on 127.0.0.1.
file(GLOB_RECURSE sources ${SOURCES}/*)
foreach(source IN LISTS sources)
  file(STRINGS ${source} addresses REGEX "[a-z]+://")
  foreach(line IN LISTS addresses)
    string(REGEX MATCHALL "[a-z]+://[^/\" ]*" found "${line}")
    foreach(address IN LISTS found)
      if(NOT address MATCHES "://127\\.0\\.0\\.1(:[0-9]+)?$")
        message(FATAL_ERROR "${source} names ${address}, an address outside the machine")
      endif()
    endforeach()
  endforeach()
endforeach()

stage_shots(shots ${stages})
run_game(${GAME} 560 ${INPUT} ${WORK}/sample-game.log ${shots})
set(first_run "${output}")
expect_in_order(${WORK}/sample-game.log
  "Text pack: unpacked the shipped copy"
  "start-up: loading complete"
  "LevelLoader: loading Menu\n"
  "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default, music 1\n"
  "sample-game panel riders opened"
  "sample-game rider shown rider_bolt"
  "sample-game panel unlocked opened"
  "sample-game shop clip release frame [0-9]+\n"
  "sample-game panel settings opened"
  "sample-game options music 0, sound 1"
  "LevelRaceLaunch: race starts: SampleRace"
  "LevelRaceLaunch: level SampleRace loaded")
# The menu is up before the first scripted touch.
string(REGEX MATCH "menu shown in frame ([0-9]+)" shown "${output}")
if(CMAKE_MATCH_1 GREATER_EQUAL 80)
  message(FATAL_ERROR "the menu came up in frame ${CMAKE_MATCH_1}, after its first picture; see ${WORK}/sample-game.log")
endif()
# Every internal call a finalizer reaches has its native function in the player.
expect_none(${WORK}/sample-game.log "Text pack: downloading" "gives no popup with a panel" "sample-game (Missing|Damaged)"
  "could not be loaded from the resource file" "Localization: no replacement" "A finalizer calls ")
# The first scene's asset bundle loader reads its four start-up bundles from
# the streaming assets, one after another, before the menu comes up, and
# binds the shared materials to the game's shaders.
expect_in_order(${WORK}/sample-game.log
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/shared_a.bundle loaded\n"
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/shared_b.bundle loaded\n"
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/startup.bundle loaded\n"
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/materials.bundle loaded\n"
  "AssetBundleLoader: 2 shared materials bound to the application's shaders\n"
  "sample-game menu shown")
expect_none(${WORK}/sample-game.log "AssetBundleLoader: no " "holds no StartupPrefab")
# Its interstitial ads' controller sets the ad network up as the first scene
# starts; the desktop has none, which the game says once.
expect_in_order(${WORK}/sample-game.log
  "Interstitial ads: not available on this platform\n"
  "sample-game menu shown")

check_stages(${stages})

# A second launch on the same save: the rider bought, its coins paid, the
# music still off.
file(WRITE ${WORK}/idle.txt "# no touches\n")
run_game(${GAME} 90 ${WORK}/idle.txt ${WORK}/sample-game-again.log)
expect_in_order(${WORK}/sample-game-again.log "sample-game menu shown in frame [0-9]+, 50 coins, rider rider_bolt, music 0\n")
expect_clean_log(${WORK}/sample-game.log)
expect_clean_log(${WORK}/sample-game-again.log)

# The track bundle missing, then damaged, then cut off: the game names it
# in one error and in a message over the menu; the race level is not
# loaded; the message closes and the riders panel still opens.
file(WRITE ${WORK}/broken.txt
  "# race (235, 150), the message's close (160, 138), riders (85, 100)\n"
  "90 touch 1 began 235 150\n92 touch 1 ended 235 150\n"
  "200 touch 2 began 160 138\n202 touch 2 ended 160 138\n"
  "230 touch 3 began 85 100\n232 touch 3 ended 85 100\n")
set(broken ${WORK}/broken)
set(bundle ${broken}/Data/Raw/race.bundle)
foreach(case "missing|Missing" "damaged|Damaged" "truncated|Damaged")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 text)
  file(REMOVE_RECURSE ${broken})
  file(COPY ${GAME}/Data DESTINATION ${broken})
  spoil_file(${bundle} ${name})
  file(REMOVE_RECURSE ${WORK}/home)
  set(shot ${WORK}/sample-game-${name}.png)
  run_game(${broken} 260 ${WORK}/broken.txt ${WORK}/sample-game-${name}.log --screenshot 190:${shot})
  expect_in_order(${WORK}/sample-game-${name}.log
    "sample-game menu shown"
    "sample-game panel notice opened"
    "TrackBundleCheck: ${text} content: [^\n]*/Data/Raw/race.bundle; the race does not start"
    "sample-game panel message opened"
    "sample-game panel riders opened")
  expect_one_error("the ${name} bundle" "^TrackBundleCheck: ${text} content: " ${WORK}/sample-game-${name}.log)
  expect_none(${WORK}/sample-game-${name}.log "LevelRaceLaunch: race starts" "level SampleRace loaded")
  # A cut-off copy reads as a damaged one.
  string(TOLOWER "${text}" shown)
  check_picture(${shot} ${REFERENCES}/sample-game-${shown}.png)
endforeach()
# The start-up bundles spoiled: the first shared model bundle missing, the
# start-up prefab's damaged. The loader names each in one error, still reads
# the others in its order, and the menu comes up and takes touches.
file(REMOVE_RECURSE ${broken})
file(COPY ${GAME}/Data DESTINATION ${broken})
spoil_file(${broken}/Data/Raw/shared_a.bundle missing)
spoil_file(${broken}/Data/Raw/startup.bundle damaged)
file(REMOVE_RECURSE ${WORK}/home)
set(log ${WORK}/sample-game-startup-bundles.log)
run_game(${broken} 200 ${INPUT} ${log})
string(REPLACE ";" "," output "${output}")
expect_in_order(${log}
  "AssetBundleLoader: download of file://[^\n]*/Data/Raw/shared_a.bundle failed: [^\n]+\n"
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/shared_b.bundle loaded\n"
  "AssetBundleLoader: file://[^\n]*/Data/Raw/startup.bundle holds no bundle\n"
  "AssetBundleLoader: start-up bundle file://[^\n]*/Data/Raw/materials.bundle loaded\n"
  "sample-game menu shown"
  "sample-game panel riders opened")
logged_complaints(errors Error)
list(LENGTH errors count)
if(NOT count EQUAL 2 OR NOT errors MATCHES "shared_a.bundle" OR NOT errors MATCHES "startup.bundle")
  message(FATAL_ERROR "the spoiled start-up bundles gave ${count} errors, not one naming each (${errors}); see ${log}")
endif()
expect_none(${log} "start-up bundle file://[^\n]*/(shared_a|startup).bundle loaded" "holds no StartupPrefab")
# A bundle that opens but lacks the player's racer gets past the menu's
# check: the race level names it in one error and goes back to the menu,
# which shows the same message; the riders panel still opens after it.
file(REMOVE_RECURSE ${broken})
file(COPY ${GAME}/Data DESTINATION ${broken})
file(READ ${RACE}/RaceBundle.description description)
# The builder reads text values relative to the description.
file(RELATIVE_PATH race_folder ${WORK}/no-racer ${RACE})
string(REPLACE "text \"" "text \"${race_folder}/" description "${description}")
string(REGEX REPLACE "(m_Container\\[[0-9]+\\]\\.first = )\"racer\"\n" "\\1\"left_out_racer\"\n" description "${description}")
string(REGEX REPLACE "(object [0-9]+ GameObject\n  m_Name = )\"Racer\"\n" "\\1\"LeftOutRacer\"\n" description "${description}")
if(NOT description MATCHES "\"left_out_racer\"" OR NOT description MATCHES "\"LeftOutRacer\"")
  message(FATAL_ERROR "the track bundle's description has no racer prefab to leave out")
endif()
file(WRITE ${WORK}/no-racer/RaceBundle.description "${description}")
execute_process(COMMAND ${BUILDER} build --scripts ${broken}/Data Assembly-CSharp.dll ${WORK}/no-racer/RaceBundle.description
                        ${WORK}/no-racer/bundle RESULT_VARIABLE result OUTPUT_QUIET)
if(result EQUAL 0)
  execute_process(COMMAND ${BUILDER} bundle ${bundle} ${WORK}/no-racer/bundle CAB-race RESULT_VARIABLE result OUTPUT_QUIET)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the track bundle without its racer was not made (${result})")
endif()
file(WRITE ${WORK}/no-racer.txt
  "# race (235, 150); once the message is up again over the menu, its close (160, 138), riders (85, 100)\n"
  "after \"sample-game menu shown in frame\"\n10 touch 1 began 235 150\n12 touch 1 ended 235 150\n"
  "after \"sample-game panel message opened\"\n30 touch 2 began 160 138\n32 touch 2 ended 160 138\n"
  "60 touch 3 began 85 100\n62 touch 3 ended 85 100\n90 quit\n")
file(REMOVE_RECURSE ${WORK}/home)
set(log ${WORK}/sample-game-no-racer.log)
run_game(${broken} 900 ${WORK}/no-racer.txt ${log} --screenshot 150:${WORK}/sample-game-no-racer.png)
# The menu is shown twice: before the race and after it.
string(REGEX MATCHALL "sample-game menu shown in frame" menus "${output}")
list(LENGTH menus menus)
if(NOT menus EQUAL 2)
  message(FATAL_ERROR "the menu was shown ${menus} times, not before and after the race level; see ${log}")
endif()
# The error's own ";" would split it in two.
string(REPLACE ";" "," output "${output}")
expect_in_order(${log}
  "LevelRaceLaunch: level SampleRace loaded"
  "RaceTrackBundle: the track bundle [^\n]*/Data/Raw/race.bundle lacks Racer, the race does not start\n"
  "RaceSession: quitting to the menu\n"
  "sample-game panel message opened"
  "sample-game panel riders opened")
string(REGEX MATCH "quitting to the menu\n.*sample-game menu shown in frame.*sample-game panel message opened" back "${output}")
if(back STREQUAL "")
  message(FATAL_ERROR "the message did not open over the menu the race level went back to; see ${log}")
endif()
expect_one_error("the bundle without its racer" "^RaceTrackBundle: the track bundle " ${log})
expect_none(${log} "RaceSession: race started" "TrackBundleCheck: ")
check_picture(${WORK}/sample-game-no-racer.png ${REFERENCES}/sample-game-damaged.png)
# Sounds: the first run's menu music once the table is read, a click per
# button pressed, and the race level's engines; no sound the game asks for
# is missing from the table. The sample logs each sound a source starts
# (headless, the mixer plays to the null sink).
set(output "${first_run}")
expect_in_order(${WORK}/sample-game.log
  "sample-game menu shown"
  "sample-sound music_menu plays frame [0-9]+ on Sound\n"
  "sample-game options music 0, sound 1"
  "LevelRaceLaunch: level SampleRace loaded")
expect_none(${WORK}/sample-game.log "GameAudio: no sound" "Sound [a-z_0-9]+: ")
string(REGEX MATCHALL "sample-sound ui_click plays" clicks "${output}")
list(LENGTH clicks clicks)
if(clicks LESS 6)
  message(FATAL_ERROR "${clicks} button clicks were heard, not one per button the visit presses; see ${WORK}/sample-game.log")
endif()
string(REGEX MATCHALL "sample-sound emitter_1 plays frame [0-9]+ on (Player|Computer[123])\n" engines "${output}")
list(LENGTH engines engines)
if(NOT engines EQUAL 4)
  message(FATAL_ERROR "${engines} racers' engines were heard, not 4; see ${WORK}/sample-game.log")
endif()

# The clips file missing, then damaged: the file is named, so is the sound
# with the path it has no clip at; the menu plays on silent and its buttons
# still work.
set(silent ${WORK}/silent)
file(COPY ${GAME}/Data DESTINATION ${silent})
foreach(name missing damaged)
  spoil_file(${silent}/Data/sampleaudio.assets ${name})
  file(REMOVE_RECURSE ${WORK}/home)
  run_game(${silent} 200 ${INPUT} ${WORK}/sample-game-sound-${name}.log)
  # The sound director names the file as it reads its table.
  expect_in_order(${WORK}/sample-game-sound-${name}.log
    "GameAudio: the clips file [^\n]*/Data/sampleaudio.assets is ${name}; the game goes on without its sounds\n"
    "Sound music_menu: no audio clip at audio/music_menu\n"
    "sample-game panel riders opened")
  expect_in_order(${WORK}/sample-game-sound-${name}.log
    "sample-game menu shown"
    "sample-game panel riders opened")
  expect_none(${WORK}/sample-game-sound-${name}.log "sample-sound [a-z_0-9]+ plays")
endforeach()

message(STATUS "the game booted into the menu, opened its panels, bought a rider, kept it and refused a broken race")
# The whole game in one run (RACE_INPUT): race from the menu, lane changes
# and a jump, three coins and a power-up, the ramp, a computer racer
# steering past a barrier, the second tile set, the finish after about a
# minute, the podium, the
# results screen with the HUD over the race, and its menu button back to
# the menu, which shows the coins won; a picture of each stage.
# The coins mission is completed by the race and saved. A second run on the
# same save starts with those coins and the mission completed.
# The go protects the player for a second, and it blinks meanwhile: the
# start is shot in a frame where it shows.
set(race_stages race-start:399 race-lane:419 race-coins:504 race-jump:567 race-ramp:591 race-finish:2120
  race-podium:2184 race-results:2754 race-menu:2908)
file(REMOVE_RECURSE ${WORK}/home)
stage_shots(shots ${race_stages})
run_game(${GAME} 2933 ${RACE_INPUT} ${WORK}/sample-game-race.log ${shots})
expect_in_order(${WORK}/sample-game-race.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race saved coins 250 at the start"
  "sample-race mission sample_coins open True \\[\\] completed False at the start"
  "sample-race released frame"
  "sample-race right frame [0-9]+ from lane 1\n"
  "sample-race left frame [0-9]+ from lane 2\n"
  "sample-race coins 3 balance 253 "
  "sample-race collected pickup_boost"
  "sample-race jump frame [0-9]+ from lane 1\n"
  "sample-race landed frame"
  "sample-race ramp frame [0-9]+ from lane 1\n"
  "sample-race off the ramp frame"
  "sample-tileset uncovered frame [0-9]+ on tileset_dusk\n"
  "sample-race place 1 "
  # The player first; a computer racer knocked out on the way is not ranked.
  "sample-race ranking Player(,Computer[1-3])+\n"
  "sample-race podium frame"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-race mission sample_coins open False \\[\\] completed True at the results"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_computer_passes_barrier("${output}" ${WORK}/sample-game-race.log)
# The race's sound director plays the track's music at the go: the menu's
# counted items give the classic setup the first world's music.
expect_in_order(${WORK}/sample-game-race.log
  "LevelRaceLaunch: race starts: SampleRace"
  "CountdownPanel: go frame [0-9]+\n"
  "RaceAudioDirector: the race's music music_world1_a for track classic\n"
  "sample-sound race_begun plays frame [0-9]+ on Sound\n"
  "sample-sound music_world1_a plays frame [0-9]+ on Sound\n"
  "sample-race finish 1 Player")
# Reached through the start-up loader, the race level reads nothing again.
expect_none(${WORK}/sample-game-race.log "LevelAloneStartup: ")
# The game's own classes: the track's bundle read by the asset-bundle loader,
# the race camera following the player, the finish cinematic as the player
# crosses the line, and the camera back for the podium.
expect_in_order(${WORK}/sample-game-race.log
  "AssetBundleLoader: loaded file://[^\n]*/Data/Raw/race.bundle version 1\n"
  "CameraDirector: following Player\n"
  "sample-race released frame"
  "CameraDirector: the cinematic plays frame [0-9]+\n"
  "sample-race finish 1 Player frame"
  "CameraDirector: the cinematic is over frame [0-9]+\n"
  "sample-race results frame")
# The race runs about a minute of its clock, which steps 1/30 s a frame
# here, from the release to the player's finish.
logged_frame(released "${output}" "sample-race released" "the start gate did not release the racers" ${WORK}/sample-game-race.log)
logged_frame(won "${output}" "sample-race place 1" "the player did not win" ${WORK}/sample-game-race.log)
math(EXPR race_seconds "(${won} - ${released}) / 30")
if(race_seconds LESS 50 OR race_seconds GREATER 70)
  message(FATAL_ERROR "the race ran ${race_seconds} s, not about a minute; see ${WORK}/sample-game-race.log")
endif()
expect_none(${WORK}/sample-game-race.log "sample-race hit " "no screen [0-9]+ in the sample"
  "Localization: no replacement" "no mission table" "read before the record was initialised"
  "OpponentDriver: no stats for" "races without its models" "NamedAssetTable:")
check_stages(${race_stages})
set(run_input_may_stop_short "its frames check the menu's saved coins and mission, before the input's race")
run_game(${GAME} 280 ${RACE_INPUT} ${WORK}/sample-game-race-again.log)
unset(run_input_may_stop_short)
expect_in_order(${WORK}/sample-game-race-again.log
  "sample-game menu shown in frame [0-9]+, 253 coins"
  "sample-race saved coins 253 at the start"
  "sample-race mission sample_coins open False \\[\\] completed True at the start")
expect_clean_log(${WORK}/sample-game-race.log)
expect_clean_log(${WORK}/sample-game-race-again.log)
message(STATUS "the game booted into the menu, opened its panels, bought a rider, kept it and refused a broken race; "
  "then raced from the menu to the results and back, and kept the coins and the mission won")
