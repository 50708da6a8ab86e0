# The shop's rider offer bought through the store in the online game
# against the local cloud over TLS: the main menu's shop toggle opens the
# shop at its offers section, whose offer row shows the store's price (a
# picture, in English and in German); its tap starts the store purchase,
# the local cloud's broker puts the offer's voucher in the account's
# wallet, the listener's fetch grants it once (the rider and the coins the
# store's product table names) and consumes it, and its result shows in
# the message popup (a picture, in English and in German); closed, the
# shop no longer lists the offer (a picture, in English and in German).
# The next start finds the rider and the coins in the save, grants nothing
# again and no longer offers what is owned; a player ended while the store
# completes the purchase gets it once by the next start; without the local
# cloud the offers section has nothing on sale and nothing is bought (a
# picture).
# PART=bought runs the purchases and the start after; PART=other the ended
# and the offline ones, on folders of their own, so the two run side by side.
#   cmake -DMODE=compare|refresh -DPART=bought|other -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineShopOffer.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StorePurchaseEnded.cmake)

set(granted "Store: offers.mika granted, 1000 and 0, riders rider_mika\n")
set(thanks_en "Store: Thank you! Your purchase is on its way\\.\n")
set(thanks_de "Store: Danke! Dein Kauf ist unterwegs\\.\n")

function(run_offer what language state home log suffix)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-offer.txt --screenshot 395@1:${WORK}/sample-online-offer-row${suffix}.png
    --screenshot 60@2:${WORK}/sample-online-offer-bought${suffix}.png
    --screenshot 140@2:${WORK}/sample-online-offer-sold${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_none(${log} "Only custom filters can be played" "Shop: no offer position" "Store: initialisation failed" "Store: voucher fetch failed" "Store: purchase error"
              "Store purchase failed" "gives nothing here" "is not sold" "Owned items: " "shop_offer_mika")
  expect_only_startup_warning("${output}" ${log})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default"
    "Store: initialised\n"
    "Store: product offers.mika Mika and 1000 coins [^\n]+\n"
    "Purchase: store purchase of offers.mika started\n"
    "Store: purchase result offers.mika status 0\n"
    "Store: voucher voucher-[0-9]+-1 for offers.mika\n"
    "${thanks_${language}}"
    "sample-game panel message opened\n"
    "${granted}"
    "Purchase: store purchase of offers.mika granted\n"
    "Store: voucher consumed\n")
  file(READ ${state}/cloud.out trace)
  string(REGEX MATCHALL "POST /api/wallet/3.0/paymentBroker/purchase 200" bought "${trace}")
  list(LENGTH bought count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} purchases reached the cloud's broker, not 1; see ${state}/cloud.out")
  endif()
  file(READ ${state}/wallet.json wallet)
  if(wallet MATCHES "voucher-")
    message(FATAL_ERROR "the bought voucher is still in the cloud's wallet; see ${state}/wallet.json")
  endif()
endfunction()

# A start on a home that played before: the menu's coins and selected
# rider, and whether the offers section sold anything.
function(run_again what state home log)
  # The offer, bought already, opens no message panel for the input's rest.
  set(run_input_may_stop_short "the offer is bought already")
  run_online_player(${state} PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${home} FRAMES 760 OPTIONS
    --input ${INPUTS}/play-cloud-offer.txt)
  check_online_run("${what}" ${log} "${result}" "${output}")
  set(output "${output}" PARENT_SCOPE)
endfunction()

if(PART STREQUAL "bought")
  run_offer("the offer's purchase" en ${WORK}/cloud ${WORK}/home ${WORK}/purchase.log "")
  check_picture(${WORK}/sample-online-offer-row.png ${REFERENCES}/sample-online-offer-row.png)
  check_picture(${WORK}/sample-online-offer-bought.png ${REFERENCES}/sample-online-offer-bought.png)
  check_picture(${WORK}/sample-online-offer-sold.png ${REFERENCES}/sample-online-offer-sold.png)

  # The next start on the same home: the coins are in the save, the rider is
  # owned, nothing is granted again and the owned offer is not on sale.
  run_again("the start after the purchase" ${WORK}/cloud ${WORK}/home ${WORK}/again.log)
  expect_once_in_order("${output}" ${WORK}/again.log
    "sample-game menu shown in frame [0-9]+, 1250 coins" "Store: initialised\n")
  expect_none(${WORK}/again.log "Store: voucher " " granted, " "Purchase: store purchase")

  run_offer("the offer's purchase, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/purchase-de.log -de)
  check_picture(${WORK}/sample-online-offer-row-de.png ${REFERENCES}/sample-online-offer-row-de.png)
  check_picture(${WORK}/sample-online-offer-bought-de.png ${REFERENCES}/sample-online-offer-bought-de.png)
  check_picture(${WORK}/sample-online-offer-sold-de.png ${REFERENCES}/sample-online-offer-sold-de.png)
  message(STATUS "the shop's rider offer was bought through the store once, in English and German")
  return()
elseif(NOT PART STREQUAL "other")
  message(FATAL_ERROR "PART is `${PART}`, not bought or other")
endif()

# The player ended while the store's purchase completes (its result in the
# log): the voucher waits in the cloud's wallet or was granted already; the
# next start ends with the offer granted once and the wallet empty.
seed_finished_tutorial(${WORK}/home-killed)
run_online_player(${WORK}/cloud-killed ENV "LOCAL_PLAYER_KILL=Store: purchase result offers.mika status 0"
  PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-killed FRAMES ${killed_frames} OPTIONS
  --input ${INPUTS}/play-cloud-offer.txt)
check_online_run("the purchase ended by a signal" ${WORK}/killed.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/killed.log
  "the player was ended by SIGTERM\n" "Purchase: store purchase of offers.mika started\n"
  "Store: purchase result offers.mika status 0\n")
run_again("the start after the ended purchase" ${WORK}/cloud-killed ${WORK}/home-killed ${WORK}/killed-again.log)
expect_ended_purchase_granted_once("${output}" ${WORK}/killed-again.log ${WORK}/cloud-killed 250 1250 "${granted}")
expect_none(${WORK}/killed-again.log "Purchase: store purchase" "Owned items: ")
# Whichever run granted it, the save holds the coins once and the rider.
expect_offline_start_coins(${WORK}/home-killed ${WORK}/killed-offline.log 1250)

# Without the local cloud: the store lists nothing, so the offers section
# has no offer on sale; the tap where its row would be buys nothing.
seed_finished_tutorial(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --offline --frames 760 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-offer.txt
    --screenshot 555@1:${WORK}/sample-online-offer-offline.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(run_input_may_stop_short "offline, the offer is not bought and no message comes for the input's rest")
check_online_run("the offers without the cloud" ${WORK}/offline.log "${result}" "${output}")
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${WORK}/offline.log "CloudStartUp: no cloud is configured; the game plays offline\n")
expect_once_in_order("${output}" ${WORK}/offline.log
  "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${WORK}/offline.log "Shop: no offer position" " granted" "Store: purchase" "Purchase: store purchase" "Store purchase failed")
check_picture(${WORK}/sample-online-offer-offline.png ${REFERENCES}/sample-online-offer-offline.png)

message(STATUS "the shop's rider offer ended while bought was granted once, and offline nothing was on sale")
