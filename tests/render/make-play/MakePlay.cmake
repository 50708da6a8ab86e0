# `make play` from the command lines the Makefile prints (`make -n play`)
# for this build. Without a display it is headless: the game plays for the
# --frames or --seconds PLAY_ARGS gives and for 100 seconds of the fixed
# clock without either (online too: its frames wait for the cloud). A
# scripted run (PLAY_ARGS with --input) is headless with a display set too
# (here an Xvfb screen of the test's own) and plays on a data home of its
# own, whose save is made afresh with the tutorial done: the README's demo
# line, run after a plain `make play` has left the player's own save with
# the tutorial not done, plays the whole game's race
# (content/menu/inputs/play-race.txt) to its podium and results, twice, and leaves
# the player's save alone. Online (forty seconds, PLAY_SECONDS) it reaches
# the menu with the local cloud's bundle host and text pack, the cloud's
# state in this test's folder. The terminal shows a short account, at most
# 40 lines, naming the race's place and coins, whose last line names the
# file holding the player's whole output.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -P MakePlay.cmake
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
set(with_xvfb sh ${CMAKE_CURRENT_LIST_DIR}/../../support/with-xvfb.sh ${WORK}/xvfb)

include(${CMAKE_CURRENT_LIST_DIR}/MakePlayLine.cmake)

# PLAY_ARGS | what the player's options hold | what they do not
set(cases
  "--frames 2000 --input content/menu/inputs/play-race.txt|--headless +--size 320x240 +--frames 2000 |--seconds"
  "--seconds 8|--headless +--size 320x240 +--seconds 8 |--seconds 100"
  "|--headless +--seconds 100 +--size 320x240 |--frames"
  "--size 640x480 --frames 5|--headless +--size 640x480 +--frames 5 |--seconds|320x240")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields args expected)
  play_line(line PLAY_OFFLINE=1 "PLAY_ARGS=${args}")
  string(REGEX REPLACE "^.*sh tools/play-account [^ ]+ " "" run "${line}")
  if(NOT run MATCHES "^${BUILD}/orvex-player ${expected}")
    message(FATAL_ERROR "PLAY_ARGS=\"${args}\": the player runs as `${line}`, not with ${expected}")
  endif()
  foreach(absent IN LISTS fields)
    string(FIND "${line}" "${absent}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "PLAY_ARGS=\"${args}\": the player runs as `${line}`, with ${absent}")
    endif()
  endforeach()
endforeach()

# run_line <name> <line> [wrapper...]: runs the line from the source folder
# with the player's own data home, ${WORK}/home (through the wrapper
# command given); sets said (what the terminal showed) and output (the
# player's whole log, PLAY_LOG).
function(run_line name line)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home ${ARGN} sh -c "${line}"
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  file(WRITE ${WORK}/${name}.out "${said}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "`${line}` failed (${result}); see ${WORK}/${name}.out")
  endif()
  if(NOT said MATCHES "play: the whole log is in ${WORK}/${name}.log\n$")
    message(FATAL_ERROR "the terminal's last line names no log ${WORK}/${name}.log; see ${WORK}/${name}.out")
  endif()
  file(READ ${WORK}/${name}.log output)
  expect_run_reached_its_end("`${line}`" "${output}" ${WORK}/${name}.log)
  set(said "${said}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# A plain `make play` first, headless and offline: the player's own save,
# a fresh one whose first race is the tutorial's.
play_line(plain PLAY_OFFLINE=1 "PLAY_ARGS=--seconds 20" PLAY_LOG=${WORK}/plain.log)
run_line(plain "${plain}")
file(READ ${WORK}/home/Preferences/UserDefaults.txt played_save)

# The README's demo line with a display set: headless all the same, on the
# scripted run's own home, the menu, the race to its podium and its
# results, then the player ends by itself; then again on that home.
play_line(offline DISPLAY=:0 PLAY_OFFLINE=1 "PLAY_ARGS=--input content/menu/inputs/play-race.txt"
  PLAY_SCRIPT_HOME=${WORK}/script-home PLAY_LOG=${WORK}/offline.log)
if(NOT offline MATCHES " --headless --seconds 100 --size 320x240 --input content/menu/inputs/play-race.txt --offline ${BUILD}/sample-game$")
  message(FATAL_ERROR "with DISPLAY set, the demo runs as `${offline}`, not headless with the player's --offline")
endif()
function(expect_menu_race_results log)
  if(NOT output MATCHES "sample-game menu shown in frame [0-9]+, [0-9]+ coins[^\n]*\n.*LevelRaceLaunch: race starts: SampleRace")
    message(FATAL_ERROR "the menu did not come before the race; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "LevelRaceLaunch: race starts: SampleRace" "sample-race place 1 frame"
    "sample-race podium frame" "sample-race results frame [0-9]+ coins 3 ")
  expect_none(${log} "Tutorial: race at stage" "Tutorial: step")
endfunction()
foreach(run offline offline-again)
  string(REPLACE "${WORK}/offline.log" "${WORK}/${run}.log" line "${offline}")
  run_line(${run} "${line}" ${with_xvfb})
  expect_menu_race_results(${WORK}/${run}.log)
  # The short account: the start, offline, the menu, the race's place and
  # coins, why the player quit, where the log is.
  string(REGEX MATCHALL "\n" lines "${said}")
  list(LENGTH lines count)
  if(count GREATER 40)
    message(FATAL_ERROR "the terminal shows ${count} lines, not a short account; see ${WORK}/${run}.out")
  endif()
  expect_once_in_order("${said}" ${WORK}/${run}.out "play: no cloud: the game plays offline\n"
    "play: the menu is shown, [0-9]+ coins" "play: race SampleRace starts\n" "play: finished in place 1\n"
    "play: results: 3 coins taken in the race\n" "orvex-player: quit after [0-9.]+ s of game time")
endforeach()
file(READ ${WORK}/home/Preferences/UserDefaults.txt save)
if(NOT save STREQUAL played_save)
  message(FATAL_ERROR "the scripted runs changed the player's own save ${WORK}/home/Preferences/UserDefaults.txt")
endif()

# The player alone on the sample game, as the docs run it: no cloud is
# configured, so the game says it plays offline and dials no cloud address
# (the device itself may have a network).
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    ORVEX_DATA_HOME=${WORK}/home-alone ${BUILD}/orvex-player ${BUILD}/sample-game
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/alone.log "${output}")
expect_run_ended_well("the player alone" "${result}" "${output}" ${WORK}/alone.log)
expect_once_in_order("${output}" ${WORK}/alone.log "CloudStartUp: no cloud is configured; the game plays offline\n"
  "Text pack: no cloud to download it from, using the shipped copy\n" "sample-game menu shown in frame")
expect_none(${WORK}/alone.log "127\\.0\\.0\\.1 port" "127\\.0\\.0\\.1:47443" "Text pack: download" "Error loading photo")

# The online line, its cloud's state here and on a free port (make play's
# own port stays free for a player): the bundles come from the cloud's host
# and the menu follows the downloader's hand-over.
play_line(online LOCAL_CLOUD_STATE=${WORK}/cloud)
if(NOT online MATCHES "play-online\\.sh ${BUILD}/tests/fake_cloud/fake_cloud ${WORK}/cloud .* --headless --seconds 100 --size 320x240 "
    OR online MATCHES "--paced")
  message(FATAL_ERROR "the online run is `${online}`, not 100 seconds of the fixed clock with the local cloud's state in "
    "${WORK}/cloud")
endif()
if(online MATCHES "--offline")
  message(FATAL_ERROR "the online run is `${online}`, on a device told it is offline")
endif()
# Run for forty seconds of it (PLAY_SECONDS), well past the menu.
play_line(online LOCAL_CLOUD_STATE=${WORK}/cloud PLAY_SECONDS=40 PLAY_LOG=${WORK}/online.log)
if(NOT online MATCHES " --headless --seconds 40 --size 320x240 ")
  message(FATAL_ERROR "PLAY_SECONDS=40: the online run is `${online}`, not forty seconds")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-online LOCAL_CLOUD_PORT=0 sh -c "${online}"
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
file(WRITE ${WORK}/online.out "${said}")
file(READ ${WORK}/online.log output)
check_online_run("`${online}`" ${WORK}/online.log "${result}" "${output}")
expect_once_in_order("${said}" ${WORK}/online.out "the local cloud serves https://127.0.0.1:"
  "play: signed in to the local cloud\n" "play: the menu is shown, 250 coins" "play: the whole log is in ${WORK}/online.log\n$")
# A normal start reads as one: no text pack from the discard port, no PNG
# read as a JPEG.
expect_none(${WORK}/online.log "127\\.0\\.0\\.1:9/" "port 9 " "Text pack: download failed" "Not a JPEG file"
  "Error loading photo")
expect_once_in_order("${output}" ${WORK}/online.log "Text pack: downloading https://127.0.0.1:[0-9]+/api/texts/textpack.zip\n"
  "Text pack: unpacked the download\n")
expect_once_in_order("${output}" ${WORK}/online.log
  "BundleDownloader: handing over to the bundle loader\n" "start-up: the bundle downloader is done\n"
  "sample-game menu shown in frame [0-9]+, 250 coins")
# Every text the downloader shows is in the game's text pack.
expect_none(${WORK}/online.log "Localization: no text")
# The fresh home's game centre has the cloud sandbox's two friends.
expect_once_in_order("${output}" ${WORK}/online.log "GameCenterManager: score of friend Kim: 60\n")

# The account tells a download from the downloader giving up on one: the
# hand-over line follows either. Each case: what the downloader said before
# the hand-over | what the account shows for it ("," standing for ";").
foreach(case
    "|play: the bundles are downloaded"
    "BundleDownloader: 3 bundles given up and the content host cannot be reached, playing with the game's own bundles|play: the bundles could not be downloaded: the game plays with its own"
    "BundleDownloader: the content host cannot be reached, playing with the installed bundles|play: no bundle update: the game plays with the bundles it has"
    "BundleDownloader: 2 bundles given up, handing over without them|play: 2 bundles could not be downloaded")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 said_before)
  list(GET case 1 shown)
  string(REPLACE "," ";" said_before "${said_before}")
  file(WRITE ${WORK}/downloader.txt "${said_before}\nBundleDownloader: handing over to the bundle loader\n")
  execute_process(COMMAND sh tools/play-account ${WORK}/downloader.log cat ${WORK}/downloader.txt
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the account of a canned run failed (${result}): ${said}")
  endif()
  string(REGEX MATCHALL "play: [^\n]*bundle[^\n]*\n" lines "${said}")
  if(NOT lines STREQUAL "${shown}\n")
    message(FATAL_ERROR "after \"${said_before}\" the account shows \"${lines}\", not \"${shown}\"")
  endif()
endforeach()

# Two players ranked apart from their crossing: the account says the place
# the results show.
file(WRITE ${WORK}/ranked.txt "sample-race place 2 frame 3914\n"
  "RaceSession: two players Player2 crossed the line 2, ranks 1\n")
execute_process(COMMAND sh tools/play-account ${WORK}/ranked.log cat ${WORK}/ranked.txt
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
string(REGEX MATCHALL "play: [^\n]*place[^\n]*\n" lines "${said}")
if(NOT result EQUAL 0 OR NOT lines STREQUAL "play: finished in place 2\n;play: two players: ranked in place 1 by both times\n")
  message(FATAL_ERROR "a two-player ranking's account (${result}) shows \"${lines}\"")
endif()

message(STATUS "make play, headless, plays as long as PLAY_ARGS says or 100 seconds, races the demo to the "
  "results with a display set and after a plain run, reaches the menu online, and shows a short account")
