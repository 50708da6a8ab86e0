# The shop's coin pack bought through the store in the online game against
# the local cloud over TLS: the pack's row shows the store's price (a
# picture, in English and in German), its tap starts the store purchase,
# the store completes it, the local cloud's broker puts the voucher in the
# account's wallet, the listener's fetch grants it once and consumes it,
# and its result shows in the message popup (a picture, in English and in
# German); the next start finds the coins in the save and grants nothing
# again. A purchase the player cancels in the store, or the store refuses,
# shows one message, the store's answer, whose close closes it (pictures,
# in English and in German) and grants nothing; a player ended while the
# store completes the purchase gets the coins once by the next start;
# without the local cloud the pack's tap finds no connection (a picture)
# and nothing is bought. The gem pack below it, what a shortfall of gems is
# sent to, is bought the same way and grants its gems, and so is the shop's
# special offer of coins (a picture). PART=bought runs the coin pack's
# purchases and the start after; PART=other the cancelled, refused, ended
# and offline ones; PART=gems the gem pack's and the offer's; each on
# folders of its own, so they run side by side.
#   cmake -DMODE=compare|refresh -DPART=bought|other|gems -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DCLOUD=<fake_cloud> -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineStorePurchase.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StorePurchaseEnded.cmake)

set(granted "Store: coins.pack granted, 500 and 0\n")
set(thanks_en "Store: Thank you! Your purchase is on its way\\.\n")
set(thanks_de "Store: Danke! Dein Kauf ist unterwegs\\.\n")
set(cancel_en "Store: The purchase was cancelled\\.\n")
set(cancel_de "Store: Der Kauf wurde abgebrochen\\.\n")

# The cloud's first account on a fresh state folder is "local-1".
function(run_purchase what language state home log suffix)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-purchase.txt --screenshot 395@1:${WORK}/sample-online-store-pack${suffix}.png
    --screenshot 60@2:${WORK}/sample-online-store-bought${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_none(${log} "Store: initialisation failed" "Store: voucher fetch failed" "Store: purchase error"
              "Store purchase failed" "gives nothing here" "ScreenPopups: no popup manager" "shop_coin_pack")
  expect_only_startup_warning("${output}" ${log})
  # The shop, the store's purchase, the voucher granted once and consumed,
  # the result in the message popup, the coordinator's purchase ended.
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "Store: initialised\n"
    "Store: product coins.pack Coin pack [^\n]+\n"
    "Purchase: store purchase of coins.pack started\n"
    "Store: purchase result coins.pack status 0\n"
    "Store: voucher voucher-[0-9]+-1 for coins.pack\n"
    "${thanks_${language}}"
    "sample-game panel message opened\n"
    "${granted}"
    "Purchase: store purchase of coins.pack granted\n"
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

if(PART STREQUAL "bought")
  run_purchase("the coin pack's purchase" en ${WORK}/cloud ${WORK}/home ${WORK}/purchase.log "")
  check_picture(${WORK}/sample-online-store-pack.png ${REFERENCES}/sample-online-store-pack.png)
  check_picture(${WORK}/sample-online-store-bought.png ${REFERENCES}/sample-online-store-bought.png)

  # The next start on the same home: the coins are in the save, nothing is
  # granted again. Nothing is pressed, and no message comes to end the run
  # early: it plays its frames with no input.
  run_online_player(${WORK}/cloud PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home FRAMES 700)
  check_online_run("the start after the purchase" ${WORK}/again.log "${result}" "${output}")
  expect_once_in_order("${output}" ${WORK}/again.log
    "sample-game menu shown in frame [0-9]+, 750 coins" "Store: initialised\n")
  expect_none(${WORK}/again.log "Store: voucher " " granted, ")

  run_purchase("the coin pack's purchase, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/purchase-de.log -de)
  check_picture(${WORK}/sample-online-store-pack-de.png ${REFERENCES}/sample-online-store-pack-de.png)
  check_picture(${WORK}/sample-online-store-bought-de.png ${REFERENCES}/sample-online-store-bought-de.png)
  message(STATUS "the shop's coin pack was bought through the store once, in English and German")
  return()
elseif(PART STREQUAL "gems")
  seed_finished_tutorial(${WORK}/home-gems)
  run_online_player(${WORK}/cloud-gems PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-gems FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-gem-pack.txt)
  set(log ${WORK}/gems.log)
  check_online_run("the gem pack's purchase" ${log} "${result}" "${output}")
  expect_none(${log} "Store: voucher fetch failed" "Store: purchase error" "Store purchase failed" "shop_gem_pack")
  expect_only_startup_warning("${output}" ${log})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "Store: product gems.pack Gem pack [^\n]+\n"
    "Purchase: store purchase of gems.pack started\n"
    "Store: purchase result gems.pack status 0\n"
    "Store: gems.pack granted, 0 and 10\n"
    "Purchase: store purchase of gems.pack granted\n"
    "Store: voucher consumed\n")
  expect_none(${log} "store purchase of coins.pack")

  # The shop's special offer: its buy goes to the store, which sells it, and
  # its 2000 coins are granted once (a picture of the offer on sale).
  seed_finished_tutorial(${WORK}/home-offer)
  run_online_player(${WORK}/cloud-offer PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offer FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-offer-product.txt --screenshot 460@1:${WORK}/sample-online-store-offer-product.png)
  set(log ${WORK}/offer.log)
  check_online_run("the special offer's purchase" ${log} "${result}" "${output}")
  expect_no_complaints_but("the special offer's purchase" "start-up: loading complete" ${log})
  expect_none(${log} "Store purchase failed")
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "Store: product offer_product Coin offer [^\n]+\n"
    "sample-game panel product offer opened\n"
    "Purchase: store purchase of offer_product started\n"
    "Store: purchase result offer_product status 0\n"
    "Store: offer_product granted, 2000 and 0\n"
    "Purchase: store purchase of offer_product granted\n"
    "Store: voucher consumed\n")
  check_picture(${WORK}/sample-online-store-offer-product.png ${REFERENCES}/sample-online-store-offer-product.png)
  expect_offline_start_coins(${WORK}/home-offer ${WORK}/offer-offline.log 2250)
  message(STATUS "the shop's gem pack and its special offer were bought through the store once")
  return()
elseif(NOT PART STREQUAL "other")
  message(FATAL_ERROR "PART is `${PART}`, not bought, gems or other")
endif()

# The store does not make the purchase: the player cancels in the store or
# the store refuses it (the device store's catalogue in the data home says
# so). One message, the store's answer, whose close closes it and leaves the
# shop (pictures of both); no error in the log; nothing granted, nothing in
# the cloud's wallet.
function(run_unbought what outcome language state home log suffix)
  seed_finished_tutorial(${home})
  file(WRITE ${home}/Store/Catalogue.json
    "{\"products\": [{\"id\": \"store.coins.pack\", \"title\": \"Coin pack\", \"description\": \"500 coins\", "
    "\"price\": 0.99, \"priceLocale\": \"en_US\", \"outcome\": \"${outcome}\", \"errorCode\": 4, "
    "\"errorMessage\": \"the payment was declined\"}, "
    "{\"id\": \"store.offers.mika\", \"title\": \"Mika and 1000 coins\", \"price\": 2.99, \"priceLocale\": \"en_US\"}, "
    "{\"id\": \"store.gems.pack\", \"title\": \"Gem pack\", \"price\": 0.99, \"priceLocale\": \"en_US\"}, "
    "{\"id\": \"store.offer_product\", \"title\": \"Coin offer\", \"price\": 1.99, \"priceLocale\": \"en_US\"}]}\n")
  desktop_language(${language} language_env)
  run_online_player(${state} PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS
    --input ${INPUTS}/play-cloud-purchase-cancel.txt
    --screenshot 60@2:${WORK}/sample-online-store-${picture_${outcome}}${suffix}.png
    --screenshot 140@2:${WORK}/sample-online-store-${picture_${outcome}}-closed${suffix}.png)
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_no_complaints_but("${what}" "start-up: loading complete" ${log})
  expect_none(${log} " granted" "Store: voucher " "ScreenPopups: no popup manager")
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "Store: initialised\n"
    "Purchase: store purchase of coins.pack started\n"
    "Store: purchase progress coins.pack status ${status_${outcome}}\n"
    "${${outcome}_${language}}"
    "sample-game panel message opened\n"
    "Store purchase failed: coins.pack; the store's answer is shown\n")
  string(REGEX MATCHALL "sample-game panel message opened\n" messages "${output}")
  list(LENGTH messages count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} messages for the purchase the store did not make, not 1; see ${log}")
  endif()
  file(READ ${state}/cloud.out trace)
  if(trace MATCHES "paymentBroker/purchase")
    message(FATAL_ERROR "a purchase the store did not make reached the cloud's broker; see ${state}/cloud.out")
  endif()
endfunction()

# The store's purchase status and the pictures' names by outcome.
set(status_cancel 2)
set(status_fail 1)
set(picture_cancel cancelled)
set(picture_fail refused)
set(fail_en "Store: The purchase did not go through\\.\n")
set(fail_de "Store: Der Kauf hat nicht geklappt\\.\n")
foreach(outcome cancel fail)
  foreach(language en de)
    set(suffix "")
    if(language STREQUAL "de")
      set(suffix -de)
    endif()
    run_unbought("the purchase ended by `${outcome}` in ${language}" ${outcome} ${language} ${WORK}/cloud-${outcome}${suffix}
      ${WORK}/home-${outcome}${suffix} ${WORK}/${outcome}${suffix}.log "${suffix}")
    set(picture sample-online-store-${picture_${outcome}})
    check_picture(${WORK}/${picture}${suffix}.png ${REFERENCES}/${picture}${suffix}.png)
    check_picture(${WORK}/${picture}-closed${suffix}.png ${REFERENCES}/${picture}-closed${suffix}.png)
  endforeach()
endforeach()
# Nothing is pressed and no message comes: no input.
run_online_player(${WORK}/cloud-cancel PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-cancel FRAMES 400)
check_online_run("the start after the cancelled purchase" ${WORK}/cancel-again.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/cancel-again.log "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${WORK}/cancel-again.log " granted, ")

# The player ended while the store's purchase completes (its result in the
# log): the voucher waits in the cloud's wallet or was granted already; the
# next start ends with the coins once and the wallet empty.
seed_finished_tutorial(${WORK}/home-killed)
run_online_player(${WORK}/cloud-killed ENV "LOCAL_PLAYER_KILL=Store: purchase result coins.pack status 0"
  PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-killed FRAMES ${killed_frames} OPTIONS
  --input ${INPUTS}/play-cloud-purchase.txt)
check_online_run("the purchase ended by a signal" ${WORK}/killed.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/killed.log
  "the player was ended by SIGTERM\n" "Purchase: store purchase of coins.pack started\n"
  "Store: purchase result coins.pack status 0\n")
run_online_player(${WORK}/cloud-killed PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-killed FRAMES 700)
check_online_run("the start after the ended purchase" ${WORK}/killed-again.log "${result}" "${output}")
expect_ended_purchase_granted_once("${output}" ${WORK}/killed-again.log ${WORK}/cloud-killed 250 750
  "Store: coins.pack granted, 500 and 0\n")
expect_once_in_order("${output}" ${WORK}/killed-again.log "Store: initialised\n")
# Whichever run granted it, the save holds the coins once.
expect_offline_start_coins(${WORK}/home-killed ${WORK}/killed-offline.log 750)

# Without the local cloud: the pack's tap finds no connection, nothing is bought.
seed_finished_tutorial(${WORK}/home-offline)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
    LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-offline
    ${PLAYER} --headless --offline --frames 1800 --fixed-step ${step} --size ${size} --input ${INPUTS}/play-cloud-purchase.txt
    --screenshot 60@2:${WORK}/sample-online-store-offline.png ${GAME}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
check_online_run("the purchase without the cloud" ${WORK}/offline.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/offline.log "CloudStartUp: no cloud is configured; the game plays offline\n")
expect_once_in_order("${output}" ${WORK}/offline.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Purchase: store purchase of coins.pack started\n"
  "Purchase: no connection to the store for coins.pack\n"
  "sample-game panel message opened\n")
expect_none(${WORK}/offline.log " granted" "Store: purchase" "Store purchase failed")
check_picture(${WORK}/sample-online-store-offline.png ${REFERENCES}/sample-online-store-offline.png)

message(STATUS "the shop's coin pack cancelled or refused bought nothing, ended while bought was granted once, tapped offline "
  "bought nothing")
