# The store listener's results in the online game against the local cloud
# over TLS: the cloud's wallet goes away once the payment service has
# started, so the listener's voucher fetch fails and the player sees the store's failure in the game's message
# popup over the menu (a picture, in English and in German), not only in
# the log.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineStorePopups.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(run_refused what language state home log shot)
  seed_finished_tutorial(${home})
  run_online_player(${state} ENV LOCAL_CLOUD_OPTIONS=--refuse-voucher-fetch PLAYER_ENV LANGUAGE=${language}
    ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS --input ${INPUTS}/play-cloud-store.txt --screenshot 629@1:${shot})
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_refused("the start with the wallet refused" en ${WORK}/cloud ${WORK}/home ${WORK}/refused.log
  ${WORK}/sample-online-store-failed.png)
expect_once_in_order("${output}" ${WORK}/refused.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Store: initialised\n"
  "Store: voucher fetch failed, [^\n]*\n"
  "Store: The store could not be reached\\. Please try again later\\.\n"
  "sample-game panel message opened\n")
expect_none(${WORK}/refused.log " granted, " "ScreenPopups: no popup manager")
check_picture(${WORK}/sample-online-store-failed.png ${REFERENCES}/sample-online-store-failed.png)

run_refused("the start with the wallet refused, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/refused-de.log
  ${WORK}/sample-online-store-failed-de.png)
expect_once_in_order("${output}" ${WORK}/refused-de.log
  "Store: voucher fetch failed, [^\n]*\n" "sample-game panel message opened\n")
check_picture(${WORK}/sample-online-store-failed-de.png ${REFERENCES}/sample-online-store-failed-de.png)

message(STATUS "the store's failure reached the player in the game's message popup")
