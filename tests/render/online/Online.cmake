# Runs the whole game headless (content/menu/inputs/play-race.txt) against the
# local cloud over TLS, as `make play` does: the game signs in with its
# device's identity, reads its texts from the cloud storage, races and comes
# back to the menu. A second run on a fresh data home signs in to the same
# account. No secret or token of the run appears in the game's log or its
# data home. Quitting right after signing in, with the first requests still
# out, ends the player cleanly. Then the cloud is not there (the game goes on offline with one
# message), a cloud with another certificate than the one the game is told
# to trust is refused (offline again, one message), a cloud that answers
# garbage fails the sign-in once and the race is played and saved, and a
# cloud that holds every request unanswered neither stops the race nor
# keeps the game from quitting at once.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh>
#         -DSTATES=<initial states file> -DINPUT=<play-race.txt> -DWORK=<scratch folder> -P Online.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CloudSecrets.cmake)

# The player with the local cloud around it (LAUNCH starts and stops it);
# `cloud_state` names the cloud's folder, "" runs the player alone with the
# environment given in ARGN before the player's options; the caller's
# `player_options` go to the player. The run plays INPUT to its end, or,
# with `sign_in_only` set, no input: the caller checks the sign-in and the
# first menu alone, long before the input's race.
function(run_online what cloud_state home frames log)
  seed_finished_tutorial(${home})
  set(input_options --input ${INPUT})
  if(sign_in_only)
    set(input_options)
  endif()
  set(player ${CMAKE_COMMAND} -E env ORVEX_DATA_HOME=${home} ${ARGN}
      ${PLAYER} --headless --frames ${frames} --fixed-step ${step} --size ${size} ${player_options} ${input_options}
      ${GAME})
  if(cloud_state STREQUAL "")
    execute_process(COMMAND ${player} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  else()
    run_online_player(${cloud_state} PLAYER_ENV ORVEX_DATA_HOME=${home} ${ARGN} FRAMES ${frames}
      OPTIONS ${player_options} ${input_options})
  endif()
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# The run's push registration, once the sign-in has ended: the device's
# token, the one its data home keeps, reaches the cloud's push service in
# one request, which the service takes.
function(expect_one_push_registration state home log out)
  file(READ ${state}/cloud.out trace)
  string(REGEX MATCHALL "POST /api/push/1.0/register [0-9]+" registrations "${trace}")
  if(NOT registrations STREQUAL "POST /api/push/1.0/register 200")
    message(FATAL_ERROR "the push registrations were \"${registrations}\", not one taken; see ${state}/cloud.out")
  endif()
  expect_once_in_order("${output}" ${log} "Ads: logged in\n" "Notifications: device token <[0-9a-f]+>\n"
    "Notifications: the device is registered\n")
  string(REGEX MATCH "Notifications: device token <([0-9a-f]+)>" seen "${output}")
  file(READ ${home}/Preferences/RemoteNotificationDeviceToken kept)
  if(NOT CMAKE_MATCH_1 STREQUAL kept)
    message(FATAL_ERROR "the registered token is not the one ${home} keeps; see ${log}")
  endif()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

set(online_stages
  "CloudStartUp: the cloud services start\n"
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "RaceLaunchButton: race asks for the race of the selected content\n"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
set(cloud_failures "Ads: login failed" "Cloud texts: [a-z_]+ failed" "Cloud texts: the request failed"
  "The stored session was refused" "CloudStartUp: no cloud is configured")

# The first run: a new account for this device.
set(state ${WORK}/cloud)
run_online("the online game" ${state} ${WORK}/home 2964 ${WORK}/online.log)
expect_once_in_order("${output}" ${WORK}/online.log ${online_stages})
# The sign-in may end before or after the menu first shows; the texts come
# after the store's start on the same channel, before or after the race
# starts.
expect_once_in_order("${output}" ${WORK}/online.log
  "CloudStartUp: the cloud services start\n" "Ads: logged in\n"
  "Cloud texts: received scene_menu_texts\n")
expect_none(${WORK}/online.log ${cloud_failures})
file(READ ${state}/cloud.out trace)
string(REGEX MATCHALL "POST /api/session/1/apps/sample-game/sessions 200" sessions "${trace}")
list(LENGTH sessions sessions)
if(NOT sessions EQUAL 1)
  message(FATAL_ERROR "${sessions} sessions began, not one; see ${state}/cloud.out")
endif()
# The ad requests give the game's screen as the screen's size.
string(REGEX MATCHALL "ads: an ad request from a [^\n]* screen" ad_screens "${trace}")
list(REMOVE_DUPLICATES ad_screens)
if(NOT ad_screens STREQUAL "ads: an ad request from a ${size} screen")
  message(FATAL_ERROR "the ad requests gave \"${ad_screens}\", not the game's ${size}; see ${state}/cloud.out")
endif()
expect_one_push_registration(${state} ${WORK}/home ${WORK}/online.log first_push_token)
file(READ ${state}/accounts.json accounts)
string(JSON device MEMBER "${accounts}" guests 0)
string(JSON first_account GET "${accounts}" guests ${device})

# A fresh data home on the same device: the same account, from a new session.
set(sign_in_only TRUE)
run_online("the online game again" ${state} ${WORK}/home-again 300 ${WORK}/online-again.log)
expect_once_in_order("${output}" ${WORK}/online-again.log
  "CloudStartUp: the cloud services start\n" "Ads: logged in\n")
expect_none(${WORK}/online-again.log ${cloud_failures})
file(READ ${state}/accounts.json accounts)
string(JSON accounts_known LENGTH "${accounts}" guests)
string(JSON second_account GET "${accounts}" guests ${device})
if(NOT accounts_known EQUAL 1 OR NOT second_account STREQUAL first_account)
  message(FATAL_ERROR "the second data home did not find the device's account; see ${state}/accounts.json")
endif()
# A fresh data home is a new device to the push service.
expect_one_push_registration(${state} ${WORK}/home-again ${WORK}/online-again.log second_push_token)
if(second_push_token STREQUAL first_push_token)
  message(FATAL_ERROR "two data homes registered the same device token")
endif()

read_secrets(${state} secrets)
foreach(log online online-again)
  file(READ ${WORK}/${log}.log text)
  foreach(secret IN LISTS secrets)
    string(FIND "${text}" "${secret}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "a secret or token of the run is in ${WORK}/${log}.log")
    endif()
  endforeach()
endforeach()
expect_in_no_file(${WORK}/home ${secrets})
expect_in_no_file(${WORK}/home-again ${secrets})

# No cloud where the game is told it is: one message, and the game plays.
file(READ ${state}/client.json client)
string(JSON secret GET "${client}" clientSecret)
# The address is the last run's cloud's, stopped since.
file(STRINGS ${state}/cloud.out gone_server LIMIT_COUNT 1 REGEX "^https://")
run_online("the game without its cloud" "" ${WORK}/home-gone 300 ${WORK}/online-gone.log
  ORVEX_CLOUD_CA_FILE=${state}/cloud-ca.pem ORVEX_CLOUD_CLIENT_SECRET=${secret} ORVEX_CLOUD_SERVER_URL=${gone_server})
# Nothing answers the link service either: a connection the device does not
# have is said once, and is no error.
expect_once_in_order("${output}" ${WORK}/online-gone.log
  "AccountLinkService: the link service failed \\(Failed to connect to 127\\.0\\.0\\.1 port [0-9]+ ")
expect_once_in_order("${output}" ${WORK}/online-gone.log
  "CloudStartUp: the cloud services start\n" "Ads: login failed, code -1, [^\n]*\n")
expect_once_in_order("${output}" ${WORK}/online-gone.log "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${WORK}/online-gone.log "Ads: logged in")

# The cloud of this run has a new certificate; the game is told to trust
# the one of the run before: it is refused, and the game plays on.
file(COPY_FILE ${state}/cloud-ca.pem ${WORK}/stale-ca.pem)
run_online("the game told to trust another certificate" ${state} ${WORK}/home-doubt 300 ${WORK}/online-doubt.log
  ORVEX_CLOUD_CA_FILE=${WORK}/stale-ca.pem)
# The link service is refused the same way, before any answer: said once.
expect_once_in_order("${output}" ${WORK}/online-doubt.log
  "AccountLinkService: the link service failed \\(SSL certificate problem: self-signed certificate\\)\n")
expect_once_in_order("${output}" ${WORK}/online-doubt.log
  "CloudStartUp: the cloud services start\n" "Ads: login failed, code -1, [^\n]*\n")
expect_once_in_order("${output}" ${WORK}/online-doubt.log "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${WORK}/online-doubt.log "Ads: logged in")
file(READ ${state}/cloud.out trace)
string(REGEX MATCHALL "POST /api/session/[^\n]*" sessions "${trace}")
if(sessions)
  message(FATAL_ERROR "a client that does not trust the cloud's certificate reached it; see ${state}/cloud.out")
endif()

# Quitting while the sign-in's first requests are still out ends the player
# cleanly: the run fails on a crash at exit.
foreach(quit 1 2 3)
  run_online("the game quitting early (${quit})" ${state} ${WORK}/home-quit 60 ${WORK}/online-quit-${quit}.log)
  expect_once_in_order("${output}" ${WORK}/online-quit-${quit}.log "Ads: logged in\n")
endforeach()
unset(sign_in_only)

# A cloud that answers garbage: one failed sign-in, and the race is played
# and saved on the device.
set(ENV{LOCAL_CLOUD_OPTIONS} --garble)
# The garbled text pack does not unpack (the shipped copy is used).
set(run_errors "Text pack: the download could not be unpacked: End of Central Directory record could not be found\\.\n")
run_online("the game against a cloud answering garbage" ${WORK}/garbled ${WORK}/home-garbled 2964
  ${WORK}/online-garbled.log)
unset(run_errors)
# The race's score is not taken: the write had no answer, said once and no error.
expect_once_in_order("${output}" ${WORK}/online-garbled.log
  "Backend: writing a score failed: the cloud's leaderboard answered Unavailable\n")
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/online-garbled.log
  "CloudStartUp: the cloud services start\n" "Ads: login failed, code -1, [^\n]*\n")
expect_once_in_order("${output}" ${WORK}/online-garbled.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_none(${WORK}/online-garbled.log "Ads: logged in")

# A cloud that never answers: the race is played and saved as offline, and
# the game quits without waiting out the client's time-outs (a minute): the
# exchanges still out are ended by the client's shutdown, and none times out.
set(ENV{LOCAL_CLOUD_OPTIONS} --stall)
# (600 frames more: the text pack's and the social flow's network probes
# each wait their five seconds of game time for the stalled cloud before
# the menu comes.) Every exchange stalls, so the clock's wait for each is
# short: no answer comes whatever the wait.
set(player_options --exchange-wait 2)
# The link service's request, asked at the start, ends at the web requests'
# limit without data, here half a second: well within the two seconds its
# exchange holds the clock, so every run meets it, once.
# No answer is no error either.
set(stall_failure "AccountLinkService: the link service failed \\(No data received for 500 milliseconds\\)\n")
run_online("the game against a stalled cloud" ${WORK}/stalled ${WORK}/home-stalled 3564 ${WORK}/online-stalled.log
  ORVEX_WEB_STALL_MS=500)
unset(player_options)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/online-stalled.log
  "CloudStartUp: the cloud services start\n"
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_once_in_order("${output}" ${WORK}/online-stalled.log "${stall_failure}")
expect_none(${WORK}/online-stalled.log "Ads: logged in" "did timeout")
if(NOT output MATCHES "menu_banner failed: HTTP Exception: The HTTP exchange was ended by the client's shutdown")
  message(FATAL_ERROR "the game against a stalled cloud did not end its banner's exchange at its shutdown; it "
    "waited for the cloud; see ${WORK}/online-stalled.log")
endif()

message(STATUS "the game signed in to the local cloud over TLS, read its texts there, raced, found its account "
  "again from a fresh data home, and played offline when the cloud was gone, answered garbage, stalled or had another certificate")
