# The whole game on a fresh data home against the local cloud with one of
# its services failing for the whole run, as a new user would meet it:
# the content host refused, gone, untrusted, answering 500 or 401,
# redirecting off this machine, stalled, cutting its answers short, serving a
# manifest that does not parse or truncated bundles; the leaderboard, the
# storage or the sign-in answering 500; or the cloud killed mid-race. In
# each the menu comes in time, the race is played and the game comes back to
# the menu with its coins, each failure is told once (never once per retry),
# and the race's record reaches the cloud's board at once where the board
# answers, else it waits for the next record (never sent by a race that
# makes none); the next run with the cloud answering again finds the save
# whole. CASE names one case of the table below.
#   cmake -DCASE=<case> -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh>
#         -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs> -DWORK=<scratch folder> -P OnlineFaults.cmake
set(step 0.0166666667)
set(size 320x240)
# The game's clock runs 30 frames a second.
set(game_rate 30)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its failing cloud and content host make the game log, each case
# checking its own.
set(run_errors "Backend: reading the stored score of [a-z]+ failed: |Cloud texts: scene_[a-z]+_texts failed: |BundleDownloader: the (manifest fetch|download of https://127.0.0.1:[0-9]+/[^\n]*) failed: |AssetBundleLoader: download of https://127.0.0.1:[0-9]+/[^\n]* failed: Bad file length|AssetBundleLoader: no prefab loaded for rider_bolt#default|RivalRacerPool: no model for rider_bolt")

# case, then the start of the line (a pattern up to the line's first
# semicolon, which a match may not hold) the failure must be told in, once. content-* cases fail the content host, the others
# a service; cloud-killed kills the cloud's process as the race starts.
set(fetch "BundleDownloader: the manifest fetch failed: ")
set(cases
  content-refused "${fetch}Failed to connect to 127\\.0\\.0\\.1 port [0-9]+"
  content-gone "${fetch}Could not resolve host: content-host\\.invalid"
  content-untrusted "${fetch}SSL certificate problem: self-signed certificate"
  content-500 "${fetch}500: internal server error"
  content-401 "${fetch}401: unauthorized"
  content-redirect "${fetch}Refused a redirect from a loopback host to another host"
  content-stall "${fetch}no answer in 8 s"
  content-short "${fetch}transfer closed with [0-9]+ bytes remaining to read"
  content-bad-manifest "${fetch}the manifest does not parse"
  content-truncated "BundleDownloader: 4 bundles given up"
  leaderboard-500 "Backend: writing a score failed: the cloud's leaderboard answered Unavailable\n"
  storage-500 "Cloud key-value read failed \\([0-9]+\\)"
  sign-in-500 "Ads: login failed, code 500, [^\n]*\n"
  cloud-killed "Backend: writing a score failed: [^\n]*\n")
list(FIND cases "${CASE}" at)
if(at LESS 0)
  message(FATAL_ERROR "no case named \"${CASE}\"")
endif()
math(EXPR at "${at} + 1")
list(GET cases ${at} told)

set(home ${WORK}/home)
set(state ${WORK}/cloud)
set(host "https://[^/\n]+/api/bundles/")

# One run on the data home with the cloud of the state folder; ARGN: the
# player's own options before the game.
function(run what log)
  seed_finished_tutorial(${home})
  run_online_player(${state} PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${home} OPTIONS ${ARGN})
  check_online_run("${what}" ${log} "${result}" "${output}")
  file(READ ${state}/cloud.out trace)
  set(output "${output}" PARENT_SCOPE)
  set(trace "${trace}" PARENT_SCOPE)
endfunction()

# The scores the cloud's board took so far, "account level points" each.
function(taken_scores out)
  set(scores "")
  if(EXISTS ${state}/scores.log)
    file(STRINGS ${state}/scores.log scores)
  endif()
  set(${out} "${scores}" PARENT_SCOPE)
endfunction()

# The first menu within `seconds` of the game's clock, then the race and
# the menu again with its coins.
function(expect_menu_and_race log seconds)
  if(NOT output MATCHES "sample-game menu shown in frame ([0-9]+), 250 coins")
    message(FATAL_ERROR "the menu never came; see ${log}")
  endif()
  math(EXPR bound "${seconds} * ${game_rate}")
  if(CMAKE_MATCH_1 GREATER bound)
    message(FATAL_ERROR "the menu came in frame ${CMAKE_MATCH_1}, after ${seconds} s of the game's clock; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "LevelRaceLaunch: race starts: SampleRace"
    "sample-race results frame [0-9]+ coins 3 saved 253\n")
  if(NOT output MATCHES "sample-race results frame [^\n]*\n.*sample-game menu shown in frame [0-9]+, 253 coins")
    message(FATAL_ERROR "the game did not come back to the menu with the race's coins; see ${log}")
  endif()
endfunction()

# Each failure once: no line telling of one repeats (stack frames left out).
# The build and source folders are left out of the lines first: a word of
# their paths ("Fail" in a folder's name) tells of no failure.
function(expect_each_failure_once log)
  get_filename_component(build ${GAME} DIRECTORY)
  get_filename_component(source ${INPUTS}/../../.. ABSOLUTE)
  set(text "${output}")
  foreach(folder IN ITEMS ${WORK} ${build} ${source})
    string(REPLACE "${folder}" "<folder>" text "${text}")
  endforeach()
  string(REGEX REPLACE "[][;]" "_" text "${text}")
  string(REGEX MATCHALL "[^\n]*([Ff]ail|[Ee]rror|[Uu]navailable|[Cc]ould not|[Cc]annot|[Rr]efused|[Tt]ime-?out|[Oo]ffline|given up)[^\n]*"
    lines "${text}")
  list(FILTER lines EXCLUDE REGEX "^[^ ]+:[^ ]*\\(.*\\)$")
  # Told once per player without a photo, the game centre's friends too.
  list(FILTER lines EXCLUDE REGEX "^Error loading photo for player: no picture$")
  # An ad placement's state is told at each change: a banner the service
  # tries again after its wait fails again.
  list(FILTER lines EXCLUDE REGEX "^Ad placement [^ ]+ state Failed$")
  set(seen "")
  foreach(line IN LISTS lines)
    list(FIND seen "${line}" before)
    if(before GREATER_EQUAL 0)
      message(FATAL_ERROR "\"${line}\" was told more than once; see ${log}")
    endif()
    list(APPEND seen "${line}")
  endforeach()
endfunction()

# The cloud's state files are whole JSON: its accounts and stored states,
# which every run's sign-in and save write, and its boards once a board
# took a record (scores.log). A file that is not there is no whole state.
function(expect_whole_state)
  set(names accounts storage)
  if(EXISTS ${state}/scores.log)
    list(APPEND names leaderboards)
  endif()
  foreach(name IN LISTS names)
    if(NOT EXISTS ${state}/${name}.json)
      message(FATAL_ERROR "the cloud kept no ${name}.json after the run; see ${state}")
    endif()
    file(READ ${state}/${name}.json text)
    string(JSON type ERROR_VARIABLE error TYPE "${text}")
    if(error OR NOT type STREQUAL "OBJECT")
      message(FATAL_ERROR "the cloud's ${name}.json is not whole after the run: ${error}")
    endif()
  endforeach()
endfunction()

if(CASE MATCHES "^content-")
  # The content host fails: the downloader gives up within its bound and
  # the game plays with its own bundles. Its first check comes 10 s into
  # the game's clock and the hand-over at most 15 s after it.
  file(COPY ${GAME}/Data/Raw/ DESTINATION ${WORK}/content)
  set(ENV{LOCAL_CLOUD_CONTENT} ${WORK}/content)
  set(ENV{LOCAL_CLOUD_OPTIONS} "--fault ${CASE}")
  # A stalled host never answers: the clock waits for it briefly, well
  # inside the network's own time limit, so the game's bound ends the wait.
  set(wait)
  if(CASE STREQUAL "content-stall")
    set(wait --exchange-wait 2)
  endif()
  run("the game with its content host failing (${CASE})" ${WORK}/faulty.log
    --frames 2531 ${wait} --input ${INPUTS}/play-cloud-bundles.txt)
  unset(ENV{LOCAL_CLOUD_OPTIONS})
  unset(ENV{LOCAL_CLOUD_CONTENT})
  expect_menu_and_race(${WORK}/faulty.log 25)
  expect_once_in_order("${output}" ${WORK}/faulty.log "${told}" "BundleDownloader: handing over to the bundle loader\n"
    "start-up: the bundle downloader is done\n")
  if(NOT CASE STREQUAL "content-truncated")
    expect_once_in_order("${output}" ${WORK}/faulty.log "playing with the game's own bundles\n")
  endif()
  expect_each_failure_once(${WORK}/faulty.log)
  string(REGEX MATCHALL "GET /api/bundles/manifest\\.json " asked "${trace}")
  list(LENGTH asked asked)
  if(asked GREATER 4)
    message(FATAL_ERROR "the manifest was asked for ${asked} times; see ${state}/cloud.out")
  endif()
  if(CASE STREQUAL "content-truncated")
    # The downloader asks for every bundle once: a whole answer that is no
    # bundle comes back the same when asked again.
    foreach(bundle IN ITEMS characters/rider_bolt_default characters/rider_mika_default characters/rider_nova_default
                            boards/board_default_plain)
      get_filename_component(name ${bundle} NAME)
      expect_once_in_order("${output}" ${WORK}/faulty.log "BundleDownloader: downloading ${name}\n"
        "BundleDownloader: the download of ${host}${bundle}\\.bundle failed: Bad file length\\.\n")
    endforeach()
  endif()
  # The board and the storage answer: the record is there once, the save
  # in the cloud.
  taken_scores(scores)
  if(NOT scores MATCHES "^local-1 race [0-9]+$")
    message(FATAL_ERROR "the cloud's board took \"${scores}\", not the race's record once; see ${state}/scores.log")
  endif()
  if(NOT trace MATCHES "POST /api/storage/1.0/state 200")
    message(FATAL_ERROR "the save did not reach the cloud; see ${state}/cloud.out")
  endif()
  message(STATUS "${CASE}: the menu came in time, the race was played and its record reached the board once")
  return()
endif()

# A service fails (or the cloud goes): the race is played and its record
# kept; the board has none of it yet.
# Killed, the cloud takes the store with it: its message on the results is
# closed first.
set(input ${INPUTS}/play-race.txt)
if(CASE STREQUAL "cloud-killed")
  set(ENV{LOCAL_CLOUD_CUT} "LevelRaceLaunch: race starts")
  set(ENV{LOCAL_CLOUD_CUT_SIGNAL} KILL)
  set(input ${INPUTS}/play-cloud-cut-race.txt)
else()
  set(ENV{LOCAL_CLOUD_OPTIONS} "--fault ${CASE}")
endif()
run("the game with a failing cloud (${CASE})" ${WORK}/faulty.log --frames 2964 --input ${input})
unset(ENV{LOCAL_CLOUD_OPTIONS})
unset(ENV{LOCAL_CLOUD_CUT})
unset(ENV{LOCAL_CLOUD_CUT_SIGNAL})
expect_menu_and_race(${WORK}/faulty.log 15)
expect_once_in_order("${output}" ${WORK}/faulty.log "${told}")
expect_each_failure_once(${WORK}/faulty.log)
if(CASE STREQUAL "sign-in-500")
  # The menu's banner fails at each refresh as it did at the first: one line.
  expect_matches(banner "${output}" "menu_banner failed" 1 "the banner's failure was told" ${WORK}/faulty.log)
endif()
if(CASE STREQUAL "cloud-killed")
  expect_once_in_order("${output}" ${WORK}/faulty.log "the local cloud was stopped\n" "${told}")
  expect_whole_state()
endif()
# Where the board still answered (only the storage failed) it has the
# record already.
taken_scores(scores)
if(CASE STREQUAL "storage-500")
  if(NOT scores MATCHES "^local-1 race [0-9]+$")
    message(FATAL_ERROR "the board took \"${scores}\", not the race's record once; see ${state}/scores.log")
  endif()
elseif(scores)
  message(FATAL_ERROR "the failing board took \"${scores}\"; see ${state}/scores.log")
endif()
set(scores_before "${scores}")

# The cloud answers again: the same home races once more. The second race's
# equal score is no new best and no screen reads the board, so the board
# takes nothing new: a record the failing board missed waits in the cloud
# client's queue for the next record (the leaderboard runs send one). The
# save is this device's, whole, and reaches the cloud.
run("the game with its cloud answering again (${CASE})" ${WORK}/again.log --frames 3300 --input ${INPUTS}/play-race.txt)
expect_once_in_order("${output}" ${WORK}/again.log "Ads: logged in\n")
if(NOT output MATCHES "sample-game menu shown in frame [0-9]+, 253 coins[^\n]*\n.*LevelRaceLaunch: race starts"
   OR NOT output MATCHES "sample-race results frame [0-9]+ coins 3 saved 256\n")
  message(FATAL_ERROR "the save of the run before did not come back whole; see ${WORK}/again.log")
endif()
expect_none(${WORK}/again.log "${told}" "Backend: [^\n]*failed")
taken_scores(scores)
if(NOT scores STREQUAL scores_before)
  message(FATAL_ERROR "the board took \"${scores}\" though no new record was made; see ${state}/scores.log")
endif()
if(NOT trace MATCHES "POST /api/storage/1.0/state 200")
  message(FATAL_ERROR "the save did not reach the cloud when it answered again; see ${state}/cloud.out")
endif()
expect_whole_state()
message(STATUS "${CASE}: the menu came in time, the race was played, its record kept for the next one and the "
  "save came back whole")
