# The settings' social button in the online game against the local cloud
# over TLS: the settings show the social network off (a picture); without
# the social reward the button opens the game's social login reward popup
# (a picture, in English and in German), which closes without a login: the
# cloud's Graph API is not asked. Without the local cloud the same press
# opens the same offer.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineSettingsSocial.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)

function(expect_offer output log)
  expect_once_in_order("${output}" ${log}
    "sample-game panel settings opened\n"
    "sample-game social clip press frame 462\n"
    "sample-game panel social login reward opened\n")
  expect_none(${log} "FacebookFlow: logging in" "SocialLoginRewardPopup: no reward entry" "ScreenPopups: no popup manager")
endfunction()

function(run_social what language state home log)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  execute_process(COMMAND sh ${LAUNCH} ${CLOUD} ${state} ${STATES}
      ${CMAKE_COMMAND} -E env ${language_env} ORVEX_DATA_HOME=${home}
      ${PLAYER} --headless --paced --frames 720 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-social.txt
      --screenshot 440:${WORK}/sample-online-settings-social-off${suffix}.png
      --screenshot 560:${WORK}/sample-online-settings-social-offer${suffix}.png ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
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

run_social("the social button" en ${WORK}/cloud ${WORK}/home ${WORK}/social.log)
check_picture(${WORK}/sample-online-settings-social-off.png ${REFERENCES}/sample-online-settings-social-off.png)
check_picture(${WORK}/sample-online-settings-social-offer.png ${REFERENCES}/sample-online-settings-social-offer.png)
run_social("the social button, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/social-de.log)
check_picture(${WORK}/sample-online-settings-social-off-de.png ${REFERENCES}/sample-online-settings-social-off-de.png)
check_picture(${WORK}/sample-online-settings-social-offer-de.png ${REFERENCES}/sample-online-settings-social-offer-de.png)

# Without the local cloud.
seed_finished_tutorial(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --paced --frames 720 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-social.txt ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_online_run("the social button without the cloud" ${WORK}/offline.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/offline.log "sample-game plays offline: no local cloud is configured\n")
expect_offer("${output}" ${WORK}/offline.log)

message(STATUS "the settings' social button opened the social login reward offer, online and offline")
