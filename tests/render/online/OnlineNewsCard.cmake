# The main menu's news in the online game against the local cloud: the
# track statistics card shows the player's own value of the current tile
# set's open event (the winter sprint) that the cloud keeps for the account,
# set at the cloud's start (a picture, in English and German, the server
# clock set); the card asked the cloud for it once. A second start on the same cloud finds the
# value the cloud kept. With the cloud's clock and the players' values
# stalled, the day's countdown and the statistics card say they are asking
# (a picture in each language), and nothing complains; with the clock
# failing, the countdown says the server gave no time (not that the device
# is offline; a picture in each language). Offline the card keeps its offline
# text (the tileset pictures of the menu's tests).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P OnlineNewsCard.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# Noon (UTC) of the day the test runs.
string(TIMESTAMP now "%s" UTC)
math(EXPR server_noon "${now} - ${now} % 86400 + 43200")
foreach(language IN ITEMS en de)
  desktop_language(${language} language_env)
  set(name online-news-card${suffix})
  seed_finished_tutorial(${WORK}/home-${language})
  foreach(run first kept)
    # The server clock is set to noon of the device's day (UTC), so the
    # day's countdown on the news, to the device's next midnight, is the
    # same each run on any day. The first start's account is the cloud's
    # first: its value is set there.
    set(options "LOCAL_CLOUD_OPTIONS=--time ${server_noon}")
    if(run STREQUAL "first")
      string(APPEND options " --player-value local-1 winter_sprint 7")
    endif()
    set(log ${WORK}/${name}-${run}.log)
    run_online_player(${WORK}/cloud-${language} ENV ${options}
      PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${WORK}/home-${language} FRAMES 2400 OPTIONS
      --input ${INPUTS}/play-cloud-news.txt --screenshot 100@2:${WORK}/${name}-${run}.png)
    check_online_run("the news (${language}, ${run} start)" ${log} "${result}" "${output}")
    expect_once_in_order("${output}" ${log}
      "sample-game menu shown in frame" "sample-game panel menu cards opened" "sample-game cards close clip press frame")
    expect_none(${log} "Player values: ")
    expect_no_complaints_but("the news (${language})" "start-up: loading complete" ${log})
    file(READ ${WORK}/cloud-${language}/cloud.out trace)
    string(REGEX MATCHALL "GET /api/matchmaking/1\\.0/attributes 200\n" asked "${trace}")
    list(LENGTH asked count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "the card asked the cloud for the player's values ${count} times, not once; see ${WORK}/cloud-${language}/cloud.out")
    endif()
  endforeach()
  check_picture(${WORK}/${name}-first.png ${REFERENCES}/${name}.png)
  same_picture(${WORK}/${name}-kept.png ${WORK}/${name}-first.png)

  set(log ${WORK}/${name}-stalled.log)
  run_online_player(${WORK}/cloud-${language}
    ENV "LOCAL_CLOUD_OPTIONS=--time ${server_noon} --fault time-stall --fault values-stall"
    PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${WORK}/home-${language} FRAMES 2400 OPTIONS
    --input ${INPUTS}/play-cloud-news.txt --screenshot 100@2:${WORK}/online-news-card-waiting${suffix}.png)
  check_online_run("the news with the cloud stalled (${language})" ${log} "${result}" "${output}")
  expect_once_in_order("${output}" ${log} "sample-game panel menu cards opened")
  expect_no_complaints_but("the news with the cloud stalled (${language})" "start-up: loading complete" ${log})
  check_picture(${WORK}/online-news-card-waiting${suffix}.png ${REFERENCES}/online-news-card-waiting${suffix}.png)

  set(log ${WORK}/${name}-no-time.log)
  run_online_player(${WORK}/cloud-${language}
    ENV "LOCAL_CLOUD_OPTIONS=--time ${server_noon} --fault time-500"
    PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${WORK}/home-${language} FRAMES 2400 OPTIONS
    --input ${INPUTS}/play-cloud-news.txt --screenshot 100@2:${WORK}/online-news-card-no-time${suffix}.png)
  set(run_errors "^Backend: the server time failed: the cloud's clock failed: 500 {\"error\":\"the service failed\"}\n")
  check_online_run("the news with the server clock failing (${language})" ${log} "${result}" "${output}")
  unset(run_errors)
  expect_once_in_order("${output}" ${log} "sample-game panel menu cards opened" "CountdownCard: no server time")
  # The server's failure is logged as one; nothing else complains.
  expect_no_complaints_but("the news with the server clock failing (${language})"
    "start-up: loading complete|Backend: the server time failed: [^\n]* 500 [^\n]*" ${log})
  check_picture(${WORK}/online-news-card-no-time${suffix}.png ${REFERENCES}/online-news-card-no-time${suffix}.png)
endforeach()
message(STATUS "the news card showed the player's value from the cloud in English and German, kept across starts")
