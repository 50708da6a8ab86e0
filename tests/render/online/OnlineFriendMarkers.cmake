# Runs the whole game headless against the local cloud over TLS with a
# device whose game centre knows the player and two friends with their best
# distances: the start scene's game centre manager signs the player in and
# loads the friends, the race's friend scores fetch their scores, and the
# marker beside the road shows the next friend ahead and, as the player
# passes each friend's distance, glides the passed friend's sign away
# (pictures of both). A fresh device's game centre takes the same friends
# from the local cloud's social sandbox at its first start and shows the
# same marker. The same device without its cloud shows no marker and
# logs no warning; a device without a game centre player shows none either.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineFriendMarkers.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 2894)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(input ${INPUTS}/play-cloud-friends.txt)

# The device's game centre: the local player Sam with the friends Robin and
# Kim, whose best distances the race passes before the signs.
function(seed_game_center home)
  file(WRITE ${home}/GameCenter/GameCenter.json [=[
{"localPlayer": "G:1001",
 "players": [
  {"playerID": "G:1001", "alias": "Sam", "friends": ["G:2001", "G:2002"]},
  {"playerID": "G:2001", "alias": "Robin"},
  {"playerID": "G:2002", "alias": "Kim"}],
 "scores": {"scores": {"G:2001": {"value": @ROBIN@, "date": 1}, "G:2002": {"value": @KIM@, "date": 1}}}}
]=])
  file(READ ${home}/GameCenter/GameCenter.json text)
  string(REPLACE "@ROBIN@" ${robin} text "${text}")
  string(REPLACE "@KIM@" ${kim} text "${text}")
  file(WRITE ${home}/GameCenter/GameCenter.json "${text}")
endfunction()
set(robin 30)
set(kim 60)

# The game's own warnings and errors (a warning of the script runtime and
# the loader's completion aside): a script's entry logged as one, an entry
# of the engine's naming its source file, or a line of the engine's that
# begins WARNING or ERROR.
function(expect_no_warning log)
  # One list element a line: a line's brackets, semicolons or backslashes
  # would join it to the lines after it, which the checks would not see.
  file(READ ${log} text)
  string(REGEX REPLACE "[][;\\]" "_" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(previous "")
  set(scripted FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "Debug:Log(Warning|Error|Exception)")
      set(scripted TRUE)
    elseif(line MATCHES "^\\(Filename: ([^ ]*) Line: [0-9]+\\)$")
      # A plug-in's plain log names no file; the engine's complaints do.
      if((scripted OR NOT CMAKE_MATCH_1 MATCHES "^(DebugBindings)?$")
         AND NOT entry MATCHES "^start-up: loading complete$")
        message(FATAL_ERROR "the game logged \"${entry}\" as a warning or an error; see ${log}")
      endif()
      set(scripted FALSE)
      set(entry "")
    elseif(line MATCHES "^(WARNING|ERROR)")
      message(FATAL_ERROR "the game logged \"${line}\"; see ${log}")
    endif()
    string(STRIP "${line}" stripped)
    if(entry STREQUAL "" AND NOT stripped STREQUAL "" AND NOT line MATCHES "^\\(Filename")
      set(entry "${stripped}")
    endif()
  endforeach()
endfunction()

set(friend_stages
  "GameCenterManager: signed in as GameCenterPlayer Sam \\(G:1001\\)\n"
  "GameCenterManager: score of friend Kim: ${kim}\n"
  "LevelRaceLaunch: race starts"
  "FriendScores: 2 friends' scores fetched\n"
  "FriendScores: pictures asked for 2 entries\n"
  "FriendMarker: passed Kim at ${kim}, FriendPassed\n"
  "FriendMarker: passed Robin at ${robin}, FriendPassed\n"
  "sample-race results frame [0-9]+")

# Online: the markers show and both friends are passed, each once.
seed_finished_tutorial(${WORK}/home)
seed_game_center(${WORK}/home)
run_online_player(${WORK}/cloud PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home FRAMES ${frames} OPTIONS
  --input ${input} --screenshot 86@1:${WORK}/online-friends-ahead.png
  --screenshot 100@1:${WORK}/online-friends-passed.png)
check_online_run("the race with friends" ${WORK}/friends.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/friends.log ${friend_stages})
expect_none(${WORK}/friends.log "FriendScores: no network" "Game Center friends' scores could not")
check_picture(${WORK}/online-friends-ahead.png ${REFERENCES}/online-friends-ahead.png)
check_picture(${WORK}/online-friends-passed.png ${REFERENCES}/online-friends-passed.png)

# A fresh device, as `make play` starts one: its game centre's first player
# takes its friends from the local cloud's social sandbox (Robin and Kim at
# the same distances), and the race shows the same marker.
seed_finished_tutorial(${WORK}/home-fresh)
run_online_player(${WORK}/cloud-fresh ENV LOCAL_CLOUD_OPTIONS=--friends PLAYER_ENV LANGUAGE=en
  ORVEX_DATA_HOME=${WORK}/home-fresh FRAMES ${frames} OPTIONS --input ${input}
  --screenshot 86@1:${WORK}/online-friends-fresh-ahead.png)
check_online_run("the race of a fresh device" ${WORK}/fresh.log "${result}" "${output}")
set(fresh_stages ${friend_stages})
list(REMOVE_AT fresh_stages 0)
list(INSERT fresh_stages 0 "GameCenterManager: signed in as GameCenterPlayer Player \\(G:[0-9]+\\)\n")
expect_once_in_order("${output}" ${WORK}/fresh.log ${fresh_stages})
same_picture(${WORK}/online-friends-fresh-ahead.png ${REFERENCES}/online-friends-ahead.png)
# Its menu's banner (shown once before the race; its results show it too),
# drawn by the engine's GUI, warns of nothing either.
string(REGEX MATCH "^.*LevelRaceLaunch: race starts" menu "${output}")
expect_matches(shown "${menu}" "Ad placement menu_banner banner shown\n" 1 "the menu showed its banner" ${WORK}/fresh.log)
expect_no_warning(${WORK}/fresh.log)

# The same device without its cloud: the game centre signs the player in,
# but without a network the race fetches no scores and shows no marker.
file(REMOVE_RECURSE ${WORK}/home-offline)
seed_finished_tutorial(${WORK}/home-offline)
seed_game_center(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --offline --frames ${frames} --fixed-step ${step} --size ${size} --input ${input}
    --screenshot 86@1:${WORK}/offline-friends.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${WORK}/offline.log "${output}")
if(NOT result EQUAL 0 OR output MATCHES "Exception")
  message(FATAL_ERROR "the offline race with friends did not run well (${result}); see ${WORK}/offline.log")
endif()
expect_run_reached_its_end("the offline race with friends" "${output}" ${WORK}/offline.log)
expect_once_in_order("${output}" ${WORK}/offline.log
  "GameCenterManager: signed in as GameCenterPlayer Sam \\(G:1001\\)\n"
  "FriendScores: no network, no friends' scores\n"
  "sample-race results frame [0-9]+")
expect_none(${WORK}/offline.log "FriendMarker: passed" "FriendScores: [0-9]+ friends")
expect_no_warning(${WORK}/offline.log)

# A device whose game centre holds no local player (a fresh one gets its
# own at the first start): the sign-in fails, the load step still succeeds,
# the race runs without markers and without warnings.
file(REMOVE_RECURSE ${WORK}/home-nobody)
seed_finished_tutorial(${WORK}/home-nobody)
file(WRITE ${WORK}/home-nobody/GameCenter/GameCenter.json "{\"players\": []}\n")
run_online_player(${WORK}/cloud-nobody PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-nobody FRAMES ${frames}
  OPTIONS --input ${input})
check_online_run("the race without a game centre player" ${WORK}/nobody.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/nobody.log
  "start-up: step GameCenterManager succeeded\n"
  "FriendScores: 0 friends' scores fetched\n"
  "sample-race results frame [0-9]+")
expect_none(${WORK}/nobody.log "FriendMarker: passed" "GameCenterManager: signed in")
if(NOT output MATCHES "GameCenterManager: sign-in failed\n")
  message(FATAL_ERROR "the game centre's failed sign-in was not logged; see ${WORK}/nobody.log")
endif()
