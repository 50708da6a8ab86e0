# What a player sees from a start to the menu: from the first second on no
# frame is all one colour, offline (the game's title over the start), online
# on a fresh data home and cloud (the bundle downloader's loading panel with
# its turning wheel from the first second, its loading message once the
# network check has answered, its progress popup with the percent while the
# bundles download), with the cloud gone (the downloader's offline
# message, then the game's own bundles) and with the cloud stopped mid-way
# through the download (the offline message over the progress popup). The
# fresh online start's pictures at 2, 8 and 15 s of the game's clock are
# held to references.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P StartScreens.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
# The game's clock runs 30 frames a second.
set(game_rate 30)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The screenshot options of every half second from the first second to
# frame `last`, each picture WORK/<prefix>-<frame>.png.
function(half_second_shots out prefix last)
  set(shots)
  math(EXPR half "${game_rate} / 2")
  foreach(frame RANGE ${game_rate} ${last} ${half})
    list(APPEND shots --screenshot ${frame}:${WORK}/${prefix}-${frame}.png)
  endforeach()
  set(${out} ${shots} PARENT_SCOPE)
endfunction()

# The run showed the menu no later than frame `last` (so its pictures cover
# the whole start), and none of its pictures is all one colour.
function(expect_start_never_blank what prefix last log)
  if(NOT output MATCHES "sample-game menu shown in frame ([0-9]+),")
    message(FATAL_ERROR "${what}: the menu never came; see ${log}")
  endif()
  if(CMAKE_MATCH_1 GREATER last)
    message(FATAL_ERROR "${what}: the menu came in frame ${CMAKE_MATCH_1}, after the pictures' last, ${last}; see ${log}")
  endif()
  file(GLOB shots ${WORK}/${prefix}-*.png)
  list(LENGTH shots taken)
  math(EXPR expected "(${last} - ${game_rate}) * 2 / ${game_rate} + 1")
  if(NOT taken EQUAL expected)
    message(FATAL_ERROR "${what}: ${taken} pictures were taken, not ${expected}; see ${log}")
  endif()
  execute_process(COMMAND ${COMPARE} --not-one-colour ${shots} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: a frame after the first second is all one colour:\n${said}")
  endif()
endfunction()

# Offline: the title until the menu, which comes within seconds.
half_second_shots(shots offline 150)
run_headless_player("an offline start" ${GAME} 160 ${WORK}/offline.log ${shots})
expect_start_never_blank("an offline start" offline 150 ${WORK}/offline.log)

# Online on a fresh data home and cloud: the downloader's screens in turn.
half_second_shots(shots online 840)
run_with_content_host("a fresh online start" ${WORK}/cloud ${GAME}/Data/Raw ${WORK}/home-online ${WORK}/online.log 860
  ENV LANGUAGE=en OPTIONS ${shots})
expect_start_never_blank("a fresh online start" online 840 ${WORK}/online.log)
expect_once_in_order("${output}" ${WORK}/online.log
  "BundleDownloader: waiting before the first check\n"
  "DownloaderPopups: message shown: Loading the game's content\\.\\.\\.\n"
  "DownloaderPopups: progress popup shown: Downloading content\n"
  "DownloaderPopups: progress 0%\n" "DownloaderPopups: progress 100%\n"
  "BundleDownloader: handing over to the bundle loader\n"
  "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${WORK}/online.log "Localization: no text" "DownloaderPopups: no " " gives no popup")
foreach(second IN ITEMS 2 8 15)
  math(EXPR frame "${second} * ${game_rate}")
  check_picture(${WORK}/online-${frame}.png ${REFERENCES}/start-online-${second}s.png)
endforeach()

# With the cloud gone (nothing answers at its address): the offline message
# once, then the game plays with its own bundles.
half_second_shots(shots gone 600)
seed_finished_tutorial(${WORK}/home-gone)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-gone
    ORVEX_CLOUD_SERVER_URL=https://127.0.0.1:1/api ORVEX_CONTENT_HOST=https://127.0.0.1:1/api/bundles/
    ${PLAYER} --headless --offline --frames 620 --fixed-step ${step} --size ${size} ${shots} ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The downloader gives up on the host it never reached, saying so.
set(run_errors "BundleDownloader: the content host cannot be reached; playing with the game's own bundles\n")
check_online_run("a start with the cloud gone" ${WORK}/gone.log "${result}" "${output}")
unset(run_errors)
expect_start_never_blank("a start with the cloud gone" gone 600 ${WORK}/gone.log)
expect_once_in_order("${output}" ${WORK}/gone.log
  "DownloaderPopups: message shown: No connection: the game plays with the content it has.\n"
  "playing with the game's own bundles\n" "AssetBundleLoader: 2 shared materials bound"
  "sample-game menu shown in frame [0-9]+, 250 coins")

# A download cut mid-way (the cloud stopped once the second bundle is
# asked for, its answers held long enough for the stop to come first; the
# first bundle's held answer may go out as the cloud stops, or not): the
# progress popup stays with the offline message over it, told once, and
# the game goes on to the menu with its own bundles, the host being gone.
half_second_shots(shots cut 960)
seed_finished_tutorial(${WORK}/home-cut)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LOCAL_CLOUD_CONTENT=${GAME}/Data/Raw "LOCAL_CLOUD_OPTIONS=--content-delay 5000"
    "LOCAL_CLOUD_CUT=BundleDownloader: downloading rider_bolt_default"
    sh ${LAUNCH} ${CLOUD} ${WORK}/cloud-cut ${STATES}
    ${CMAKE_COMMAND} -E env LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-cut
    ${PLAYER} --headless --frames 980 --fixed-step ${step} --size ${size} ${shots} ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
# The bundles it lost, and that it goes on with the game's own.
set(run_errors "BundleDownloader: (the download of https://127\\.0\\.0\\.1:[0-9]+/[^\n]* failed: |[34] bundles given up and the content host cannot be reached; playing with the game's own bundles\n)")
check_online_run("a start whose download is cut" ${WORK}/cut.log "${result}" "${output}")
unset(run_errors)
expect_start_never_blank("a start whose download is cut" cut 960 ${WORK}/cut.log)
expect_once_in_order("${output}" ${WORK}/cut.log
  "the local cloud was stopped\n"
  "DownloaderPopups: progress popup shown: Downloading content\n"
  "DownloaderPopups: message shown: No connection: the game plays with the content it has\\.\n"
  "BundleDownloader: [34] bundles given up and the content host cannot be reached; playing with the game's own bundles\n"
  "AssetBundleLoader: 2 shared materials bound"
  "sample-game menu shown in frame [0-9]+, 250 coins")

message(STATUS "every start shows its title or the downloader's screens from its first second to the menu")
