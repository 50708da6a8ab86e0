# The settings' social button in the online game against the local cloud
# over TLS. With the social reward owned: the button connects through the
# game's social connection (the log-in's wait, which the login's end closes,
# the device's sandbox grants
# the login, the cloud's Graph API answers the profile, friends, picture and
# score), the display shows the connection (a picture), a second press logs
# out (a picture), in English and in German; no token reaches the log. The
# world map's social button logs in and out the same way and says which it
# does (pictures, English and German).
# Without the reward the button opens the game's social login reward popup
# (a picture, in English and in German) and nothing logs in. Without the
# local cloud the connect ends in the no-connection message (a picture).
# PART=connect runs the connects; PART=other the button without the reward
# and the runs without the cloud, on folders of their own, so the two run
# side by side.
#   cmake -DMODE=compare|refresh -DPART=connect|other -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineSettingsSocial.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(expect_offer output log)
  expect_once_in_order("${output}" ${log}
    "sample-game panel settings opened\n"
    "sample-game social clip press frame [0-9]+\n"
    "sample-game panel social login reward opened\n")
  expect_none(${log} "FacebookFlow: logging in" "SocialLoginRewardPopup: no reward entry" "ScreenPopups: no popup manager")
endfunction()

function(run_social what language state home log)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-social-offer.txt
    --screenshot 37@2:${WORK}/sample-online-settings-social-off${suffix}.png
    --screenshot 97@3:${WORK}/sample-online-settings-social-offer${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_offer("${output}" ${log})
  file(READ ${state}/cloud.out requests)
  if(requests MATCHES "/graph/")
    message(FATAL_ERROR "the cloud's Graph API was asked without a login; see ${state}/cloud.out")
  endif()
  file(READ ${state}/social-sandbox.json sandbox)
  if(NOT sandbox MATCHES "\"graph\":\"https://127\\.0\\.0\\.1:")
    message(FATAL_ERROR "the device's sandbox names no Graph API on the local cloud; see ${state}/social-sandbox.json")
  endif()
endfunction()

# A save that owns the social reward (a save of a first run keeps its
# values in clear until it names a scheme).
function(seed_social_reward home)
  file(WRITE ${home}/Preferences/UserDefaults.txt "orvex-user-defaults 1\n"
    "s\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\n"
    "s\tPlayerPrefs\townedCatalogIds\t[\"social_reward\"]\n")
endfunction()

function(run_connect what language state home log)
  seed_social_reward(${home})
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-social.txt
    --screenshot 215@3:${WORK}/sample-online-settings-social-connected${suffix}.png
    --screenshot 295@3:${WORK}/sample-online-settings-social-disconnected${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_only_startup_warning("${output}" ${log})
  expect_none(${log} "Debug:LogError" "SocialLoginRewardPopup" "FacebookFlow: no internet")
  # The social button's two presses, the connect's and the logout's.
  expect_matches(presses "${output}" "sample-game social clip press frame [0-9]+\n" 2 "the social button was pressed" ${log})
  list(GET presses 0 connect_press)
  list(GET presses 1 logout_press)
  # The social flow's load step sets the client library up at the start-up.
  expect_once_in_order("${output}" ${log}
    "FacebookFlow: the client library is initialised\n"
    "start-up: step FacebookFlow succeeded\n"
    "sample-game panel settings opened\n"
    "${connect_press}"
    "sample-game panel login wait opened\n"
    "FacebookFlow: logging in\n"
    "FacebookFlow: login answer {\"is_logged_in\":true}\n"
    # The login's end closes the log-in's wait.
    "WaitNoticePanel: ItemInfo ends on FacebookLoggedIn\n"
    "sample-game panel login wait closed accepted\n"
    "${logout_press}"
    "FacebookFlow: logging out\n")
  # The friends and the player's picture come with the login, before or
  # after its end (a slow answer comes after it).
  foreach(answer "FacebookFlow: 2 friends, 0 playing\n" "FacebookPlayer: picture of Player One\n")
    expect_once_in_order("${output}" ${log}
      "FacebookFlow: login answer {\"is_logged_in\":true}\n" "${answer}" "${logout_press}")
  endforeach()
  # The cloud's Graph API answered the login's requests with its token.
  file(READ ${state}/cloud.out requests)
  foreach(request "GET /graph/me 200" "GET /graph/me/friends 200" "GET /graph/fb-100/picture 200"
                  "GET /graph/fb-100/scores 200")
    string(FIND "${requests}" "${request}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the cloud did not answer \"${request}\"; see ${state}/cloud.out")
    endif()
  endforeach()
  file(READ ${state}/social-sandbox.json sandbox)
  string(REGEX MATCH "\"accessToken\":\"([0-9a-f]+)\"" found "${sandbox}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "the device's sandbox grants no Graph login; see ${state}/social-sandbox.json")
  endif()
  string(FIND "${output}" "${CMAKE_MATCH_1}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the Graph token reached the log; see ${log}")
  endif()
endfunction()

# The world map's social button with the reward: it logs in and, logged
# in, reads "Log out" (a picture); its second press logs out, and it reads
# "Log in" again (a picture).
function(run_map_social what language state home log)
  seed_social_reward(${home})
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-map-social.txt
    --screenshot 60@2:${WORK}/sample-online-map-social-logged-in${suffix}.png
    --screenshot 150@2:${WORK}/sample-online-map-social-logged-out${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_only_startup_warning("${output}" ${log})
  expect_none(${log} "Debug:LogError" "SocialLoginRewardPopup" "Localization: no text")
  expect_once_in_order("${output}" ${log}
    "sample-game panel login wait opened\n"
    "FacebookFlow: login answer {\"is_logged_in\":true}\n"
    "sample-game panel login wait closed accepted\n"
    "FacebookFlow: logging out\n")
  foreach(name logged-in logged-out)
    check_picture(${WORK}/sample-online-map-social-${name}${suffix}.png
      ${REFERENCES}/sample-online-map-social-${name}${suffix}.png)
  endforeach()
endfunction()

if(PART STREQUAL "connect")
  run_connect("the social connect" en ${WORK}/connect ${WORK}/home-connect ${WORK}/connect.log)
  check_picture(${WORK}/sample-online-settings-social-connected.png ${REFERENCES}/sample-online-settings-social-connected.png)
  check_picture(${WORK}/sample-online-settings-social-disconnected.png
    ${REFERENCES}/sample-online-settings-social-disconnected.png)
  run_connect("the social connect, in German" de ${WORK}/connect-de ${WORK}/home-connect-de ${WORK}/connect-de.log)
  check_picture(${WORK}/sample-online-settings-social-connected-de.png
    ${REFERENCES}/sample-online-settings-social-connected-de.png)
  check_picture(${WORK}/sample-online-settings-social-disconnected-de.png
    ${REFERENCES}/sample-online-settings-social-disconnected-de.png)
  run_map_social("the map's social log-in" en ${WORK}/map ${WORK}/home-map ${WORK}/map.log)
  run_map_social("the map's social log-in, in German" de ${WORK}/map-de ${WORK}/home-map-de ${WORK}/map-de.log)
  message(STATUS "the settings' and the map's social buttons connected and logged out with the reward, in English and German")
  return()
elseif(NOT PART STREQUAL "other")
  message(FATAL_ERROR "PART is `${PART}`, not connect or other")
endif()

run_social("the social button" en ${WORK}/cloud ${WORK}/home ${WORK}/social.log)
check_picture(${WORK}/sample-online-settings-social-off.png ${REFERENCES}/sample-online-settings-social-off.png)
check_picture(${WORK}/sample-online-settings-social-offer.png ${REFERENCES}/sample-online-settings-social-offer.png)
run_social("the social button, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/social-de.log)
check_picture(${WORK}/sample-online-settings-social-off-de.png ${REFERENCES}/sample-online-settings-social-off-de.png)
check_picture(${WORK}/sample-online-settings-social-offer-de.png ${REFERENCES}/sample-online-settings-social-offer-de.png)

# Without the local cloud: the connect finds no connection at once, the
# message shows, and the settings are free again.
seed_social_reward(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --offline --frames 700 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-social.txt
    --screenshot 157@2:${WORK}/sample-online-settings-social-offline.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(run_input_may_stop_short "offline, no login wait comes for the input's rest: the message shows instead (below)")
check_online_run("the social connect without the cloud" ${WORK}/offline.log "${result}" "${output}")
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${WORK}/offline.log
  "CloudStartUp: no cloud is configured; the game plays offline\n"
  "sample-game panel settings opened\n"
  "sample-game social clip press frame [0-9]+\n"
  "sample-game panel message opened\n")
expect_none(${WORK}/offline.log "FacebookFlow: logging in" "panel notice opened" "panel login wait opened" "SocialLoginRewardPopup")
check_picture(${WORK}/sample-online-settings-social-offline.png ${REFERENCES}/sample-online-settings-social-offline.png)

# Without the reward and without the cloud: the same offer.
seed_finished_tutorial(${WORK}/home-offer-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offer-offline
    ${PLAYER} --headless --offline --frames 1800 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-social-offer.txt ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_online_run("the offer without the cloud" ${WORK}/offer-offline.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/offer-offline.log "CloudStartUp: no cloud is configured; the game plays offline\n")
expect_offer("${output}" ${WORK}/offer-offline.log)

message(STATUS "the settings' social button offered the reward without it, and found no connection offline")
