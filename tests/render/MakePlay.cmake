# `make play` without a display, from the command lines the Makefile prints
# (`make -n play`) for this build: headless, the game plays for the
# --frames or --seconds PLAY_ARGS gives and for 100 seconds of the fixed
# clock without either (online too: its frames wait for the cloud); those lines
# run from the source folder on a fresh data home (online for forty
# seconds, PLAY_SECONDS) play the whole game's race
# (content/menu/play-race.txt) to its podium and results offline, on the
# first start (the line seeds a save with the tutorial done, which the
# script is written for) and on the next, and reach the menu
# online with the local cloud's bundle host, the cloud's state in this
# test's folder.
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -P MakePlay.cmake
cmake_policy(SET CMP0007 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)

# The last line `make -n play` prints (the run itself) for the variables in
# ARGN; a scripted run's starts by seeding a save where there is none.
function(play_line out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=MAKEFLAGS
      --unset=MAKELEVEL make --no-print-directory -n -C ${SOURCE} play BUILD=${BUILD} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE printed ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "make -n play ${ARGN} failed (${result}): ${errors}")
  endif()
  string(STRIP "${printed}" printed)
  string(REGEX REPLACE ".*\n" "" line "${printed}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()

# PLAY_ARGS | what the player's options hold | what they do not
set(cases
  "--frames 2000 --input content/menu/play-race.txt|--headless +--size 320x240 +--frames 2000 |--seconds"
  "--seconds 8|--headless +--size 320x240 +--seconds 8 |--seconds 100"
  "|--headless +--seconds 100 +--size 320x240 |--frames"
  "--size 640x480 --frames 5|--headless +--size 640x480 +--frames 5 |--seconds|320x240")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(POP_FRONT fields args expected)
  play_line(line PLAY_OFFLINE=1 "PLAY_ARGS=${args}")
  string(REGEX REPLACE "^home=.*\\); " "" run "${line}")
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

# The offline line on a fresh data home: the menu, the race to its podium
# and its results, then the player ends by itself.
play_line(offline PLAY_OFFLINE=1 "PLAY_ARGS=--input content/menu/play-race.txt")
# Offline, the device has no connection: the player's offline switch.
if(NOT offline MATCHES " --offline ${BUILD}/sample-game$")
  message(FATAL_ERROR "the offline run is `${offline}`, without the player's --offline")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-offline sh -c "${offline}"
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/offline.log "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "`${offline}` failed (${result}); see ${WORK}/offline.log")
endif()
# The menu before the race; after the results the game is back in it.
function(expect_menu_race_results log)
  if(NOT output MATCHES "sample-game menu shown in frame [0-9]+, [0-9]+ coins[^\n]*\n.*LevelRaceLaunch: race starts: SampleRace")
    message(FATAL_ERROR "the menu did not come before the race; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "LevelRaceLaunch: race starts: SampleRace" "sample-race place 1 frame"
    "sample-race podium frame" "sample-race results frame [0-9]+ coins 3 ")
  expect_none(${log} "Player knocked out" "Tutorial: race at stage")
endfunction()
expect_menu_race_results(${WORK}/offline.log)
# The same line again on that home, now a played one.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-offline sh -c "${offline}"
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/offline-again.log "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "`${offline}` failed again (${result}); see ${WORK}/offline-again.log")
endif()
expect_menu_race_results(${WORK}/offline-again.log)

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
play_line(online LOCAL_CLOUD_STATE=${WORK}/cloud PLAY_SECONDS=40)
if(NOT online MATCHES " --headless --seconds 40 --size 320x240 ")
  message(FATAL_ERROR "PLAY_SECONDS=40: the online run is `${online}`, not forty seconds")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-online LOCAL_CLOUD_PORT=0 sh -c "${online}"
  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_online_run("`${online}`" ${WORK}/online.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/online.log
  "BundleDownloader: handing over to the bundle loader\n" "start-up: the bundle downloader is done\n"
  "sample-game menu shown in frame [0-9]+, 250 coins")
# Every text the downloader shows is in the game's text pack.
expect_none(${WORK}/online.log "Localization: no text")
# The fresh home's game centre has the cloud sandbox's two friends.
expect_once_in_order("${output}" ${WORK}/online.log "GameCenterManager: score of friend Kim: 60\n")

message(STATUS "make play, headless, plays as long as PLAY_ARGS says or a minute, races to the results "
  "offline and reaches the menu online")
