# Runs the whole game headless against the local cloud over TLS and plays
# its rewarded video from the race results' double-reward button: played to
# its end it is drawn full screen with its overlay and doubles the race's
# coin reward once; skipped through its skip button it grants nothing. The
# video follows the player's fixed clock, so its pictures (the countdown,
# then the skip button with the progress bar) are compared as the results
# with the doubled reward after it are, the banner the video took the screen
# from back over them.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineScreens.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 6000)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(run_video what input log)
  seed_finished_tutorial(${WORK}/home-${what})
  run_online_player(${WORK}/cloud-${what} PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-${what} FRAMES ${frames}
    OPTIONS --input ${input} ${ARGN})
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Played to its end: shown, the reward pending and then granted, each once,
# the results' coins doubled (3 more) and the menu back with them.
run_video(played ${INPUTS}/play-race-video.txt ${WORK}/played.log
  --screenshot 37@2:${WORK}/sample-online-screens-rewarded-video.png
  --screenshot 142@2:${WORK}/sample-online-screens-rewarded-video-skippable.png
  --screenshot 1819@3:${WORK}/sample-online-screens-rewarded-results.png)
expect_once_in_order("${output}" ${WORK}/played.log
  "Ads: logged in\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "Ad placement rewarded_video state Shown\n"
  "sample-game menu shown in frame [0-9]+, 256 coins")
expect_once_in_order("${output}" ${WORK}/played.log
  "Ad placement rewarded_video reward result 2\n" "Ad placement rewarded_video reward result 3\n")
# The video was ready before the results offered it (and the cloud's next
# one, fetched after its wait, is ready again later).
string(FIND "${output}" "Ad placement rewarded_video state Ready\n" first_ready)
string(FIND "${output}" "Ad placement rewarded_video state Shown\n" shown)
if(first_ready EQUAL -1 OR NOT first_ready LESS shown)
  message(FATAL_ERROR "the video was not ready before it was shown; see ${WORK}/played.log")
endif()
# The banner the video took the screen from comes back over the results,
# not only once the menu is there.
string(REGEX MATCH "rewarded_video state Hidden\n.*sample-game menu shown in frame [0-9]+, 256 coins" after_video "${output}")
string(FIND "${after_video}" "Ad placement menu_banner banner shown" banner_back)
if(after_video STREQUAL "" OR banner_back EQUAL -1)
  message(FATAL_ERROR "the banner did not come back over the results after the video; see ${WORK}/played.log")
endif()
# The countdown, then the skip button with the progress bar the tap brought
# up; the link throughout; the results with the banner back.
foreach(picture rewarded-video rewarded-video-skippable rewarded-results)
  check_picture(${WORK}/sample-online-screens-${picture}.png ${REFERENCES}/sample-online-screens-${picture}.png)
endforeach()

# Skipped: shown, not completed, never granted, and the coins are the
# race's alone.
run_video(skipped ${INPUTS}/play-race-video-skip.txt ${WORK}/skipped.log)
expect_once_in_order("${output}" ${WORK}/skipped.log
  "Ads: logged in\n"
  "sample-race results frame [0-9]+ coins 3 saved 253\n"
  "Ad placement rewarded_video state Shown\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
expect_once_in_order("${output}" ${WORK}/skipped.log "Ad placement rewarded_video reward result 0\n")
expect_none(${WORK}/skipped.log "Ad placement rewarded_video reward result [23]")
