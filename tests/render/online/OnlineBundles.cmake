# The whole game (content/menu/inputs/play-race.txt, later) against the local
# cloud with its bundle host serving a copy of the game's own Raw folder:
# the start scene's bundle downloader reads the host's manifest and puts the
# riders' and the board's bundles into the engine's bundle cache, the game
# loads them from the host through that cache and races as it does offline
# (its start and its first lane change look as those of the same race
# played offline). The start-up waits for the downloader's hand-over before
# the menu comes, also from a slow host (on the fixed clock each frame waits
# for the downloads in flight), so the runs with the host race later than
# the other whole-game runs. A second run on the same data home finds every bundle in
# the cache: the host is asked for the manifest only. Then one rider's
# bundle damaged and the board's missing on the host: each is named in the
# log (the downloader gives the damaged one up after one error, the missing
# one at once) and the game still races to the menu. PART=cache runs the
# offline race, the host's and the cached run; PART=spoiled the spoiled
# host, on folders of its own, so the two parts run side by side.
#   cmake -DPART=cache|spoiled -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUT=<play-cloud-bundles.txt>
#         -DCOMPARE=<orvex-imagecompare> -DWORK=<scratch folder> -P OnlineBundles.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run with the local cloud (its state in `cloud`) hosting the bundles
# of `content`; ARGN: the player's own options.
macro(run_with_host what cloud content home log)
  run_with_content_host("${what}" ${cloud} ${content} ${home} ${log} 2531 OPTIONS --input ${INPUT} ${ARGN})
endmacro()

set(race_stages
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race results frame [0-9]+ coins 3 saved 253\n")
# Back in the menu with the race's coins (the run may see the cloud's copy
# of that save come back and show the menu once more).
function(expect_back_in_menu output log coins)
  if(NOT output MATCHES "sample-race results frame [^\n]*\n.*sample-game menu shown in frame [0-9]+, ${coins} coins")
    message(FATAL_ERROR "the game did not come back to the menu with ${coins} coins; see ${log}")
  endif()
endfunction()
set(host "https://127\\.0\\.0\\.1:[0-9]+/api/bundles/")

# A damaged rider and a missing board on the host, for a new device (a
# fresh data home and cloud).
function(spoiled_host)
  file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/spoiled)
  spoil_file(${WORK}/spoiled/characters/rider_bolt_default.bundle damaged)
  spoil_file(${WORK}/spoiled/boards/board_default_plain.bundle missing)
  # The damaged rider is named by the downloader and the loader, and its
  # model is left out of the rivals'; the missing board by the loader.
  string(CONCAT run_errors
    "BundleDownloader: the download of ${host}characters/rider_bolt_default\\.bundle failed: "
    "bundle not found in the download\n|"
    "AssetBundleLoader: ${host}characters/rider_bolt_default\\.bundle holds no bundle\n|"
    "AssetBundleLoader: no prefab loaded for rider_bolt#default; load its model first\n|"
    "RivalRacerPool: no model for rider_bolt\n|"
    "AssetBundleLoader: download of ${host}boards/board_default_plain\\.bundle failed: 404: not found\n")
  run_with_host("the game with a spoiled bundle host" ${WORK}/cloud-spoiled ${WORK}/spoiled ${WORK}/home-spoiled ${WORK}/spoiled.log)
  unset(run_errors)
  expect_once_in_order("${output}" ${WORK}/spoiled.log ${race_stages})
  expect_back_in_menu("${output}" ${WORK}/spoiled.log 253)
  if(NOT output MATCHES "AssetBundleLoader: ${host}characters/rider_bolt_default\\.bundle holds no bundle\n")
    message(FATAL_ERROR "the damaged bundle was not named; see ${WORK}/spoiled.log")
  endif()
  if(NOT output MATCHES "AssetBundleLoader: download of ${host}boards/board_default_plain\\.bundle failed: 404")
    message(FATAL_ERROR "the missing bundle was not named; see ${WORK}/spoiled.log")
  endif()
  # The downloader gives the damaged bundle up for the run after one error.
  string(REGEX MATCHALL "BundleDownloader: the download of ${host}characters/rider_bolt_default\\.bundle failed[^\n]*\n"
    refused "${output}")
  list(LENGTH refused refused)
  if(NOT refused EQUAL 1)
    message(FATAL_ERROR "the downloader named the damaged bundle ${refused} times, not once; see ${WORK}/spoiled.log")
  endif()
endfunction()

if(PART STREQUAL "spoiled")
  spoiled_host()
  return()
elseif(NOT PART STREQUAL "cache")
  message(FATAL_ERROR "PART is `${PART}`, not cache or spoiled")
endif()

# The same race offline, with the game's own bundles: the pictures the
# runs with the host are held to (offline, its frames need no pacing).
seed_finished_tutorial(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --offline --frames 1531 --fixed-step ${step} --size ${size} --input ${INPUT}
    --screenshot 102@1:${WORK}/offline-race-start.png --screenshot 149@1:${WORK}/offline-race-middle.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/offline.log "${output}")
expect_run_ended_well("the offline race" "${result}" "${output}" ${WORK}/offline.log)
if(NOT EXISTS ${WORK}/offline-race-middle.png)
  message(FATAL_ERROR "the offline race took no picture of its middle; see ${WORK}/offline.log")
endif()
expect_once_in_order("${output}" ${WORK}/offline.log "LevelRaceLaunch: race starts: SampleRace")

file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)
set(home ${WORK}/home)
# A slow host: each bundle's answer takes a second and a half.
set(ENV{LOCAL_CLOUD_OPTIONS} "--content-delay 1500")
run_with_host("the game with the bundle host" ${WORK}/cloud ${WORK}/content ${home} ${WORK}/first.log
  --screenshot 102@1:${WORK}/online-bundles-race-start.png --screenshot 149@1:${WORK}/online-bundles-race-middle.png)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/first.log
  "BundleContentHost: bundles come from ${host}\n" ${race_stages})
expect_back_in_menu("${output}" ${WORK}/first.log 253)
expect_once_in_order("${output}" ${WORK}/first.log
  "BundleDownloader: fetching ${host}manifest\\.json\n" "BundleDownloader: 4 bundles to download\n"
  "BundleDownloader: handing over to the bundle loader\n")
# Every bundle is in place before the start-up ends and the menu comes.
expect_once_in_order("${output}" ${WORK}/first.log
  "BundleDownloader: handing over to the bundle loader\n" "start-up: the bundle downloader is done\n"
  "start-up: loading complete\n" "sample-game menu shown in frame [0-9]+, 250 coins")
foreach(bundle IN ITEMS characters/rider_bolt_default characters/rider_mika_default characters/rider_nova_default
                        boards/board_default_plain)
  if(NOT output MATCHES "starting www download: ${host}${bundle}\\.bundle\n")
    message(FATAL_ERROR "${bundle} was not downloaded from the host; see ${WORK}/first.log")
  endif()
  if(NOT output MATCHES "BundleDownloader: installed ${host}${bundle}\\.bundle\n")
    message(FATAL_ERROR "the downloader did not install ${bundle}; see ${WORK}/first.log")
  endif()
  if(NOT trace MATCHES "GET /api/bundles/${bundle}\\.bundle 200\n")
    message(FATAL_ERROR "the host did not serve ${bundle}; see ${WORK}/cloud/cloud.out")
  endif()
endforeach()
expect_none(${WORK}/first.log "holds no bundle" "download of [^ ]+ failed" "has no bundle")
# The hand-over starts the loader on the host's shared start-up bundles, not
# the game's own of its folder.
foreach(bundle IN ITEMS shared_a shared_b)
  if(NOT output MATCHES "BundleDownloader: handing over to the bundle loader\n.*AssetBundleLoader: start-up bundle ${host}shared/${bundle}\\.bundle loaded\n")
    message(FATAL_ERROR "the start-up bundle ${bundle} did not come from the host after the hand-over; see ${WORK}/first.log")
  endif()
endforeach()
# The bundles from the host are the game's own: the race looks as offline
# but for where the computer racers ride, which follows the order the slow
# host's models arrive in: a racer's worth of pixels may differ, not a
# scene's (each bundle's arrival is checked in the log above).
foreach(stage race-start race-middle)
  execute_process(COMMAND ${COMPARE} --tolerance ${tolerance} --marked ${WORK}/differences-${stage}.png
      ${WORK}/offline-${stage}.png ${WORK}/online-bundles-${stage}.png
    RESULT_VARIABLE result OUTPUT_VARIABLE compared ERROR_VARIABLE compared)
  if(NOT result EQUAL 0)
    if(NOT compared MATCHES "differ: ([0-9]+) pixels over" OR CMAKE_MATCH_1 GREATER 1500)
      message(FATAL_ERROR "the race with the host's bundles does not look as offline (${stage}):\n${compared}")
    endif()
  endif()
endforeach()

# The second run: everything from the cache, only the manifest asked for.
run_with_host("the game with its bundles cached" ${WORK}/cloud ${WORK}/content ${home} ${WORK}/second.log)
expect_once_in_order("${output}" ${WORK}/second.log
  "sample-game menu shown in frame [0-9]+, 253 coins" "LevelRaceLaunch: race starts: SampleRace"
  "sample-race results frame [0-9]+ coins 3 saved 256\n")
expect_back_in_menu("${output}" ${WORK}/second.log 256)
if(NOT output MATCHES "BundleDownloader: 0 bundles to download\n" OR output MATCHES "starting www download")
  message(FATAL_ERROR "a cached bundle was downloaded again; see ${WORK}/second.log")
endif()
if(trace MATCHES "GET /api/bundles/[a-z_]+/[a-z_]+\\.bundle" OR NOT trace MATCHES "GET /api/bundles/manifest\\.json 200")
  message(FATAL_ERROR "the second run did not take its bundles from the cache; see ${WORK}/cloud/cloud.out")
endif()
