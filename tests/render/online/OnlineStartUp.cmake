# The start-up's app services against the local cloud over TLS, each run on
# a cloud state folder and data home of its own test: a first start whose
# save owns the social reward connects through the settings and logs out
# (the social flow's load step, the account link service registering the
# device's game centre player and then the Facebook player, the friends'
# links asked once the linking routine is through, the Twitter friends
# checked after the steps); a second start on the same home and cloud keeps
# the user number; a remembered login made at the start-up holds the social
# step five game seconds at most and finishes after the steps; a start
# whose link service fails logs one error and the menu still comes; an
# offline start on an old device model shows the old-device alert and asks
# the link service nothing. No other error, no other warning, no missing
# text.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DWORK=<scratch folder> -P OnlineStartUp.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# Every run: the start-up's steps in order, the menu, the warning only the
# loader's, no missing text.
function(expect_start_up output log)
  expect_once_in_order("${output}" ${log}
    "start-up: step FacebookFlow succeeded\n"
    "start-up: step GameCenterManager succeeded\n"
    "start-up: step AccountLinkService succeeded\n"
    "start-up: step InstantLoadStep succeeded\n"
    "start-up: loading complete\n"
    "sample-game menu shown in frame")
  expect_only_startup_warning("${output}" ${log})
  expect_none(${log} "Localization: no text")
endfunction()

# Starts the game against the local cloud kept in state, on home, for
# frames (further player options after them), and judges the run, what
# naming it, kept in log: it ends well and its start-up comes. The caller's
# cloud_options, when set, go to the cloud. Its output in the caller's scope.
function(start_online what state home frames log)
  run_online_player(${state} ENV "LOCAL_CLOUD_OPTIONS=${cloud_options}" PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${home}
    FRAMES ${frames} OPTIONS ${ARGN})
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_start_up("${output}" ${log})
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_no_error log)
  logged_complaints(errors Error)
  if(errors)
    message(FATAL_ERROR "the run logged errors: ${errors}; see ${log}")
  endif()
endfunction()

# The users the cloud keeps: their file is its owner's only.
function(account_links state out)
  set(file ${state}/account-links.json)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the cloud kept no account link users in ${file}")
  endif()
  execute_process(COMMAND stat -c %a ${file} OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT mode STREQUAL "600")
    message(FATAL_ERROR "${file} is readable by others (mode ${mode})")
  endif()
  file(READ ${file} users)
  set(${out} "${users}" PARENT_SCOPE)
endfunction()

function(expect_requests state)
  file(READ ${state}/cloud.out requests)
  foreach(request IN LISTS ARGN)
    string(REGEX MATCHALL "${request}" found "${requests}")
    list(LENGTH found count)
    if(count EQUAL 0)
      message(FATAL_ERROR "the cloud did not answer \"${request}\"; see ${state}/cloud.out")
    endif()
  endforeach()
endfunction()

set(state ${WORK}/cloud)
set(home ${WORK}/home)
file(WRITE ${home}/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
  "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
  "s\tPlayerPrefs\townedCatalogIds\t[\"social_reward\"]\n")

# The first start: connect, log out.
set(log ${WORK}/first.log)
start_online("the first start" ${state} ${home} 1800 ${log} --input ${INPUTS}/play-cloud-startup-social.txt)
expect_no_error(${log})
expect_once_in_order("${output}" ${log}
  "LogConsole: collecting the log\n"
  "DebugMenu: started; its pages stay hidden and it takes itself out\n"
  "FacebookFlow: the client library is initialised\n"
  "start-up: step FacebookFlow succeeded\n"
  "start-up: checking the Twitter friends\n"
  "Twitter: friends {\"ids\":\\[\"501\",\"502\",\"503\"\\]"
  "sample-game menu shown in frame"
  "FacebookFlow: login answer {\"is_logged_in\":true}\n"
  "FacebookFlow: 2 friends, 0 playing\n"
  "AccountLinkService: 0 links among the friends\n"
  "FacebookFlow: logging out\n")
# The game centre's player at the start-up, the Facebook player once connected.
string(REGEX MATCHALL "AccountLinkService: registered as user 1\n" registered "${output}")
list(LENGTH registered count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "the first start registered ${count} times as user 1, not twice; see ${log}")
endif()
expect_none(${log} "AccountLinkService: offline" "the link service failed" "old device model")
expect_requests(${state} "POST /api/accountlink/register 200" "/api/accountlink/links 200")
account_links(${state} users)
if(NOT users MATCHES "\"facebook_id\":\"fb-100\",\"gamecenter_id\":\"G:[0-9]+\",\"user_number\":1}\\]")
  message(FATAL_ERROR "the cloud's one user does not hold both ids: ${users}")
endif()

# The second start on the same home: the same user.
set(log ${WORK}/second.log)
start_online("the second start" ${state} ${home} 300 ${log})
expect_no_error(${log})
expect_once_in_order("${output}" ${log} "AccountLinkService: registered as user 1\n")
expect_none(${log} "registered as user [02-9]")
account_links(${state} users)
string(REGEX MATCHALL "user_number" numbers "${users}")
list(LENGTH numbers count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the second start made another user: ${users}")
endif()

# A remembered login at the start-up: its answer comes only after the
# steps, so the social step waits five seconds of game time and goes on,
# and the login finishes by itself; the Facebook player registers then.
set(state ${WORK}/cloud-remembered)
file(WRITE ${WORK}/home-remembered/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
  "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
  "i\tPlayerPrefs\tfb_remembered_login\t1\n")
set(log ${WORK}/remembered.log)
start_online("the start with a remembered login" ${state} ${WORK}/home-remembered 900 ${log})
expect_no_error(${log})
expect_once_in_order("${output}" ${log}
  "FacebookFlow: logging in\n"
  "FacebookFlow: the remembered login has not answered yet; the start-up goes on\n"
  "start-up: step FacebookFlow succeeded\n"
  "start-up: step InstantLoadStep succeeded\n"
  "FacebookFlow: login answer {\"is_logged_in\":true}\n"
  "AccountLinkService: 0 links among the friends\n")
account_links(${state} users)
if(NOT users MATCHES "\"facebook_id\":\"fb-100\"")
  message(FATAL_ERROR "the login finished after the steps registered no Facebook player: ${users}")
endif()

# A failing link service: one error, the menu comes.
set(state ${WORK}/cloud-failing)
seed_finished_tutorial(${WORK}/home-failing)
set(log ${WORK}/failing.log)
set(cloud_options "--fault account-link-500")
set(run_errors "^AccountLinkService: the link service failed \\(500: internal server error\\)\n")
start_online("the start with a failing link service" ${state} ${WORK}/home-failing 1000 ${log})
unset(run_errors)
unset(cloud_options)
expect_one_error("the failing link service" "^AccountLinkService: the link service failed \\(500" ${log})
expect_none(${log} "AccountLinkService: registered" "AccountLinkService: [0-9]+ links")
expect_requests(${state} "POST /api/accountlink/register 500" "/api/accountlink/links 500")

# Offline on an old device model: the alert, nothing asked.
seed_finished_tutorial(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    --unset=ORVEX_CLOUD_SERVER_URL LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline ORVEX_DEVICE_MODEL=iPhone3,1
    ${PLAYER} --headless --offline --frames 300 --fixed-step ${step} --size ${size} ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(log ${WORK}/offline.log)
check_online_run("the offline start on an old device" ${log} "${result}" "${output}")
expect_start_up("${output}" ${log})
expect_no_error(${log})
expect_once_in_order("${output}" ${log}
  "CloudStartUp: no cloud is configured; the game plays offline\n"
  "start-up: an old device model; the alert is shown\n"
  "AccountLinkService: offline, the link service is not asked\n"
  "sample-game menu shown in frame")
expect_none(${log} "AccountLinkService: registered" "the link service failed" "checking the Twitter friends")
# No texture is converted at its upload offline either: the log console
# draws only while shown, and the engine's GUI makes its skin in the
# device's own format.
expect_none(${log} "texture format")

message(STATUS "the start-up ran the app services online, kept the user, went on past a failing link service and warned an old device offline")
