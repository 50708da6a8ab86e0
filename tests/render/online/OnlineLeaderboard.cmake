# Runs the whole game headless against the local cloud over TLS through a
# race and back to the menu: the race's record goes to the cloud's board,
# and the menu opens no leaderboard popup (no screen of the game opens it);
# the run's analytics events reach the cloud's collector in order. Then the
# cloud goes away mid-race: the race is played, the game telling of it once
# for each service it then uses, and its record kept in the cloud client's
# queue; the next record with the cloud back sends the queued score, the cut
# run's analytics events are sent once, and a run after that sends neither
# again. PART=queue runs the first board, the analytics and the queue;
# PART=screens the menu after a race that completes a mission (its banner,
# then the menu alone), and the menu's ad banner back after the cloud
# stopped on the menu and came back during a race, on clouds of their own,
# so the two parts run side by side.
#   cmake -DMODE=compare|refresh -DPART=queue|screens -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineLeaderboard.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 6000)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(input ${INPUTS}/play-cloud-leaderboard.txt)

# The player on the data home with the local cloud of the state folder
# around it; ARGN: the player's own options. On the fixed clock each frame
# waits for the cloud's exchanges in flight, but only so long.
function(run_board what state home language log)
  seed_finished_tutorial(${home})
  if(NOT input_of_run)
    set(input_of_run ${input})
  endif()
  run_online_player(${state} PLAYER_ENV LANGUAGE=${language} ORVEX_DATA_HOME=${home} FRAMES ${frames} OPTIONS
    --input ${input_of_run} ${ARGN})
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# How many score submissions the cloud of the state folder took in its last run.
function(count_submissions state out)
  file(READ ${state}/cloud.out trace)
  string(REGEX MATCHALL "POST /api/leaderboard/1.0/score 200" taken "${trace}")
  list(LENGTH taken count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The game's loads (with the save's coins) and race ends the collector of
# the state folder took after its first `skip` of them, in arrival order:
# "game_loaded <coins>" and "race_end".
function(collected_events state skip out)
  file(STRINGS ${state}/analytics.log collected REGEX "^(game_loaded|race_end) ")
  list(TRANSFORM collected REPLACE "^game_loaded .* total_coins=([0-9]+).*" "game_loaded \\1")
  list(TRANSFORM collected REPLACE "^race_end .*" "race_end")
  list(SUBLIST collected ${skip} -1 collected)
  set(${out} "${collected}" PARENT_SCOPE)
endfunction()

# The lines of a run's log that tell of a failure or an error (stack frames
# left out, the data home's path as <home>).
function(failure_lines log out)
  file(READ ${log} output)
  string(REGEX REPLACE "[][;]" "_" output "${output}")
  string(REGEX REPLACE "${WORK}/[^/\n]+/" "<home>/" output "${output}")
  string(REGEX MATCHALL "[^\n]*([Ff]ail|[Ee]rror|[Uu]navailable|[Cc]ould not|[Cc]annot|[Rr]efused|[Tt]ime-?out|[Oo]ffline)[^\n]*"
    lines "${output}")
  list(FILTER lines EXCLUDE REGEX "^[^ ]+:[^ ]*\\(.*\\)$")
  list(TRANSFORM lines REPLACE " +$" "")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(board_stages
  "Ads: logged in\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-race record popup shown frame [0-9]+\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")

if(PART STREQUAL "screens")
  # A race that completes a mission (content/menu/inputs/play-race.txt): the
  # menu's banner tells of it (a picture), and then the menu stands alone (a
  # picture).
  set(input_of_run ${INPUTS}/play-race.txt)
  run_board(mission ${WORK}/cloud-mission ${WORK}/home-mission en ${WORK}/mission.log --frames 3400
    --screenshot 2473@2:${WORK}/online-leaderboard-mission-banner.png
    --screenshot 2900@2:${WORK}/online-leaderboard-mission-menu.png)
  unset(input_of_run)
  expect_once_in_order("${output}" ${WORK}/mission.log
    "sample-game banner Mission complete!: High scorer frame [0-9]+\n")
  expect_none(${WORK}/mission.log "Leaderboard: ")
  check_picture(${WORK}/online-leaderboard-mission-banner.png ${REFERENCES}/online-leaderboard-mission-banner.png)
  check_picture(${WORK}/online-leaderboard-mission-menu.png ${REFERENCES}/online-leaderboard-mission-menu.png)
  # The cloud stops on the menu and is back as the race starts: the banner
  # the results and the menu asked for while its fetch failed shows on the
  # menu once its next fetch brings an ad (a picture), as without the cut.
  seed_finished_tutorial(${WORK}/home-back)
  run_online_player(${WORK}/cloud-back ENV "LOCAL_CLOUD_CUT=sample-game menu shown in frame"
    "LOCAL_CLOUD_RESTART=RaceSession: race started" PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-back
    FRAMES ${frames} OPTIONS --input ${INPUTS}/play-cloud-banner-back.txt
    --screenshot 1000@3:${WORK}/online-leaderboard-banner-back.png)
  # While it is stopped the menu's texts and the friends' links are not fetched.
  set(run_errors "Cloud texts: scene_(menu|race|shop)_texts failed: NoStatus\n")
  check_online_run("the cloud stopped and back" ${WORK}/back.log "${result}" "${output}")
  unset(run_errors)
  expect_once_in_order("${output}" ${WORK}/back.log
    "the local cloud was stopped\n"
    "the local cloud was started again\n")
  string(REGEX MATCH "Ad placement menu_banner state Failed\n.*" after_failure "${output}")
  expect_matches(menus "${after_failure}" "sample-game menu shown in frame" 1
    "the menu came after the banner's failed fetch" ${WORK}/back.log)
  string(REGEX MATCH "sample-game menu shown in frame [0-9]+, [0-9]+ coins[^\n]*\n.*" last_menu "${after_failure}")
  expect_once_in_order("${last_menu}" ${WORK}/back.log
    "Ad placement menu_banner state Ready\n"
    "Ad placement menu_banner banner shown\n")
  check_picture(${WORK}/online-leaderboard-banner-back.png ${REFERENCES}/online-leaderboard-banner-back.png)
  message(STATUS "after an online race that completes a mission the menu showed its banner, and no leaderboard;"
    " with the cloud stopped and back it showed its banner again")
  return()
elseif(NOT PART STREQUAL "queue")
  message(FATAL_ERROR "PART is `${PART}`, not queue or screens")
endif()

# The first run: a new account's record is the board's only score; the
# menu after the race opens no board.
run_board(english ${WORK}/cloud ${WORK}/home en ${WORK}/english.log)
expect_once_in_order("${output}" ${WORK}/english.log ${board_stages})
expect_none(${WORK}/english.log "of another player" "Backend: [^\n]*failed" "Leaderboard: ")
count_submissions(${WORK}/cloud submitted)
if(NOT submitted EQUAL 1)
  message(FATAL_ERROR "${submitted} score submissions reached the cloud, not one; see ${WORK}/cloud/cloud.out")
endif()
file(READ ${WORK}/cloud/leaderboards.json boards)
string(JSON first_scores LENGTH "${boards}" race)
if(NOT first_scores EQUAL 1)
  message(FATAL_ERROR "the cloud keeps ${first_scores} scores of the race level, not one; see ${WORK}/cloud/leaderboards.json")
endif()

# The run's analytics reach the local cloud's collector in the order the
# game logged them (the game loaded, the race ended; the race's set-up is
# no load of the game), each once: the cloud client sends them every few
# seconds and keeps what it has not sent for the next run, so the same
# home plays on for fifteen seconds of its clock with nothing pressed.
set(input_of_run ${INPUTS}/play-cloud-wait.txt)
set(run_input_may_stop_short "nothing pressed: its input only ends a save conflict popup, which this home has none of")
run_board("the first home again" ${WORK}/cloud ${WORK}/home en ${WORK}/english-again.log --frames 900)
unset(run_input_may_stop_short)
unset(input_of_run)
file(STRINGS ${WORK}/cloud/analytics.log collected REGEX "^(game_loaded|race_end) ")
list(TRANSFORM collected REPLACE " .*" "")
list(SUBLIST collected 0 2 first_run)
list(FILTER collected INCLUDE REGEX "^race_end$")
list(LENGTH collected race_ends)
if(NOT first_run STREQUAL "game_loaded;race_end" OR NOT race_ends EQUAL 1)
  message(FATAL_ERROR "the collector did not take the first run's events once in order; see ${WORK}/cloud/analytics.log")
endif()

# The cloud stops as the race starts, on a fresh data home of the same
# device (the same account): the race is played, riding farther than the
# first (content/menu/inputs/play-cloud-leaderboard-cut.txt), its record
# kept on the device and in the cloud client's queue, its analytics events
# in the data home.
collected_events(${WORK}/cloud 0 before_cut)
list(LENGTH before_cut collected_before_cut)
seed_finished_tutorial(${WORK}/home-cut)
run_online_player(${WORK}/cloud ENV "LOCAL_CLOUD_CUT=LevelRaceLaunch: race starts" PLAYER_ENV LANGUAGE=en
  ORVEX_DATA_HOME=${WORK}/home-cut FRAMES ${frames} OPTIONS --input ${INPUTS}/play-cloud-leaderboard-cut.txt)
# The score's write without an answer is said, and is no error.
check_online_run("the race without its cloud" ${WORK}/cut.log "${result}" "${output}")
# (The save the account keeps in the cloud came back first, with the first
# run's coins.)
expect_once_in_order("${output}" ${WORK}/cut.log "the local cloud was stopped\n")
expect_once_in_order("${output}" ${WORK}/cut.log
  "Ads: logged in\n"
  "LevelRaceLaunch: race starts"
  "sample-race results frame [0-9]+ coins 3 saved [0-9]+\n"
  "sample-race record popup shown frame [0-9]+\n"
  "Backend: writing a score failed")
count_submissions(${WORK}/cloud submitted)
if(NOT submitted EQUAL 0)
  message(FATAL_ERROR "a score reached the cloud that was stopped; see ${WORK}/cloud/cloud.out")
endif()
file(COPY_FILE ${WORK}/cloud/cloud.out ${WORK}/cut-cloud.out)
# The game goes on offline telling of it once per service it uses after the
# cut (the save's store, the score, the results' banner's view when
# its ad counts one, and the next banner the menu's hidden one fetches,
# its state told at each try): besides what a run with its cloud logs, no
# other failure.
failure_lines(${WORK}/english.log usual_failures)
failure_lines(${WORK}/cut.log cut_failures)
list(REMOVE_ITEM cut_failures ${usual_failures})
# Takes the lines matching pattern out of cut_failures, failing when more
# than one matched (what tells of them).
function(take_at_most_once pattern what)
  set(taken ${cut_failures})
  list(FILTER taken INCLUDE REGEX "${pattern}")
  list(LENGTH taken taken_count)
  if(taken_count GREATER 1)
    message(FATAL_ERROR "${what} ${taken_count} times after the cut, not once; see ${WORK}/cut.log")
  endif()
  list(REMOVE_ITEM cut_failures ${taken})
  set(cut_failures "${cut_failures}" PARENT_SCOPE)
endfunction()
take_at_most_once("^_ERROR_ \\(Ads/Ad\\): track/image for menu_banner failed: .*$" "the banner's view failed")
take_at_most_once("^_ERROR_ \\(Ads/Ad\\): menu_banner failed: HTTP Exception: .*$" "the next banner's fetch failed")
list(REMOVE_ITEM cut_failures "Ad placement menu_banner state Failed")
list(LENGTH cut_failures cut_failure_count)
list(FILTER cut_failures EXCLUDE REGEX "^(Cloud key-value upload failed \\([0-9]+\\)_ the values stay on this device until the cloud answers|Backend: writing a score failed: [^_]*)$")
if(NOT cut_failure_count EQUAL 2 OR cut_failures)
  message(FATAL_ERROR "the race without its cloud logged ${cut_failure_count} failures, not its two messages"
    " (left: ${cut_failures}); see ${WORK}/cut.log")
endif()

# The cloud is back: the queued score goes with the next new record's read
# of the board, once, and then the record.
# The save this home made without the cloud differs from the cloud's: this
# device's is kept.
set(input_of_run ${INPUTS}/play-cloud-leaderboard-kept.txt)
run_board("the run with the cloud back" ${WORK}/cloud ${WORK}/home-cut en ${WORK}/back.log)
expect_once_in_order("${output}" ${WORK}/back.log
  "Ads: logged in\n" "sample-game panel save conflict opened\n" "sample-race record popup shown frame [0-9]+\n"
  "sample-game menu shown in frame [0-9]+, 259 coins")
count_submissions(${WORK}/cloud submitted)
if(NOT submitted EQUAL 2)
  message(FATAL_ERROR "${submitted} submissions of the queued score and the new record, not two; see ${WORK}/cloud/cloud.out")
endif()
# The cut run's events (its load with the fresh home's 250 coins, its
# race's end; neither the race's set-up nor its tile-set switch is a load
# of the game) reached the collector once, in order, before this run's load
# with the cut race's 256 coins.
collected_events(${WORK}/cloud ${collected_before_cut} since_cut)
if(NOT since_cut MATCHES "^game_loaded 250;race_end;game_loaded 256(;|$)")
  message(FATAL_ERROR "the collector did not take the cut run's events once and in order before the next run's "
    "(${since_cut}); see ${WORK}/cloud/analytics.log")
endif()

# And never again: no score, and no event of the runs before sent twice
# (the run with the cloud back may send a load of its own before its race's
# end, and leave that end to this run).
unset(input_of_run)
run_board("the run after" ${WORK}/cloud ${WORK}/home-cut en ${WORK}/after.log)
expect_once_in_order("${output}" ${WORK}/after.log "sample-game menu shown in frame [0-9]+, 262 coins")
count_submissions(${WORK}/cloud submitted)
if(NOT submitted EQUAL 0)
  message(FATAL_ERROR "the queued score was sent again; see ${WORK}/cloud/cloud.out")
endif()
collected_events(${WORK}/cloud ${collected_before_cut} since_cut)
if(NOT since_cut MATCHES "^game_loaded 250;race_end;game_loaded 256;(race_end;game_loaded 259|game_loaded 259;race_end)(;race_end)?$")
  message(FATAL_ERROR "the collector took an event of the runs before again, or out of order (${since_cut}); "
    "see ${WORK}/cloud/analytics.log")
endif()

message(STATUS "the race's record reached the cloud's board; a record and analytics events made while the cloud "
  "was gone were sent once when it was back")
