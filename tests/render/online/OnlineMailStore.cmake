# The store listener in the online game against the local cloud over TLS: a
# purchase the cloud's wallet holds for the account (confirmed by the
# service, never granted on this device) is granted from the listener's
# first fetch and consumed; the next start grants nothing again and the
# menu shows the coins (a picture). When the consumption does not reach the
# cloud, the voucher is listed again on the next start and only consumed
# then: granted once all the same. A gift sent to the account arrives in its
# mailbox: granted, shown in a message popup (a picture) and erased; the
# same gift listed again is only erased. While the cloud's storage fails the
# gift stays in the mailbox (the save holding it is not in the cloud); the
# next start with the storage answering only erases it, the coins kept.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineMailStore.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(granted "Store: coins.pack granted, 500 and 0\n")

# The cloud's first account on a fresh state folder is "local-1": its wallet
# holds one confirmed purchase of the coin pack.
function(hold_purchase state)
  file(MAKE_DIRECTORY ${state})
  file(WRITE ${state}/wallet.json
    "{\"local-1\":{\"vouchers\":[{\"id\":\"purchase-1\",\"productId\":\"coins.pack\",\"consumable\":true,"
    "\"sourceType\":\"purchase\"}],\"balances\":{}}}")
endfunction()

function(run_store what state home frames log)
  run_online_player(${state} PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${home} FRAMES ${frames} OPTIONS
    --input ${INPUTS}/play-cloud-store.txt ${ARGN})
  # Its input ends a run a while after a message panel, which a start with
  # no mail never opens; the starts with mail check the panel's line.
  set(run_input_may_stop_short "a start without mail opens no message panel")
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_none(${log} "Ads: login failed" "Store: initialisation failed" "Mail: gift [^ ]+ not erased" "Store: the payment service did not start"
              "Store: voucher fetch failed" "gives nothing here" "receipt-" "Product identifiers rejected")
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(expect_wallet_without state voucher)
  file(READ ${state}/wallet.json wallet)
  string(FIND "${wallet}" "\"${voucher}\"" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the cloud's wallet still holds ${voucher}; see ${state}/wallet.json")
  endif()
endfunction()

# The first start: signed in, the purchase granted once, its coins saved,
# the voucher consumed at the cloud.
set(state ${WORK}/cloud)
hold_purchase(${state})
run_store("the start with a held purchase" ${state} ${WORK}/home 1000 ${WORK}/granted.log)
# The sign-in may end before or after the menu comes up.
expect_once_in_order("${output}" ${WORK}/granted.log "Ads: logged in\n" "Store: initialised\n")
expect_once_in_order("${output}" ${WORK}/granted.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Store: initialised\n"
  "Store: voucher purchase-1 for coins.pack\n"
  "${granted}"
  "Store: voucher consumed\n")
expect_wallet_without(${state} purchase-1)

# The next start on the same home: the coins are there, nothing is granted.
run_store("the next start" ${state} ${WORK}/home 700 ${WORK}/again.log
  --screenshot 680:${WORK}/sample-online-store-granted.png)
expect_once_in_order("${output}" ${WORK}/again.log
  "sample-game menu shown in frame [0-9]+, 750 coins" "Store: initialised\n")
expect_none(${WORK}/again.log "Store: voucher " " granted, " "Mail: ")
check_picture(${WORK}/sample-online-store-granted.png ${REFERENCES}/sample-online-store-granted.png)

# A gift in the account's mailbox: granted once, shown, erased there.
set(gift "{\"gift\":\"gift-1\",\"product\":\"coins.pack\"}")
set(ENV{LOCAL_CLOUD_OPTIONS} "--gift local-1 ${gift}")
run_store("the start with a gift" ${state} ${WORK}/home 700 ${WORK}/gift.log
  --screenshot 255@1:${WORK}/sample-online-mail-gift.png)
expect_once_in_order("${output}" ${WORK}/gift.log "Ads: logged in\n" "Mail: gift gift-1 for coins.pack\n")
# The mailbox may answer before the menu is up: the popup waits for it.
expect_once_in_order("${output}" ${WORK}/gift.log
  "Mail: gift gift-1 for coins.pack\n" "${granted}" "sample-game panel message opened\n")
expect_once_in_order("${output}" ${WORK}/gift.log "${granted}" "Mail: gift gift-1 erased\n")
expect_once_in_order("${output}" ${WORK}/gift.log
  "sample-game menu shown in frame [0-9]+, (750|1250) coins" "sample-game panel message opened\n")
check_picture(${WORK}/sample-online-mail-gift.png ${REFERENCES}/sample-online-mail-gift.png)
file(READ ${state}/cloud.out trace)
if(NOT trace MATCHES "DELETE /api/messaging/1.0/actor/u/message 200")
  message(FATAL_ERROR "the gift was not erased from the mailbox; see ${state}/cloud.out")
endif()

# The same gift in the mailbox again (as after an erasure that was lost):
# only erased, the coins stay.
run_store("the start with the gift again" ${state} ${WORK}/home 700 ${WORK}/gift-again.log)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/gift-again.log "sample-game menu shown in frame [0-9]+, 1250 coins")
expect_once_in_order("${output}" ${WORK}/gift-again.log
  "Mail: gift gift-1 was granted before; erased again\n" "Mail: gift gift-1 erased\n")
expect_none(${WORK}/gift-again.log " granted, " "panel message opened")

# A gift while the cloud's storage answers only 500: granted and shown,
# but its save never reaches the cloud, so it stays in the mailbox. The next
# start, the storage answering, copies the save there and only then erases
# the gift, which it does not grant again.
set(state ${WORK}/cloud-storage-failing)
file(MAKE_DIRECTORY ${state})
set(ENV{LOCAL_CLOUD_OPTIONS} "--fault storage-500 --gift local-1 ${gift}")
# The failing storage keeps the cloud's texts from the game too.
set(run_errors "Cloud texts: scene_(menu|race|shop)_texts failed: RequestFailed\n")
run_store("the start with a gift and the storage failing" ${state} ${WORK}/home-storage 700
  ${WORK}/gift-storage-failing.log)
unset(run_errors)
expect_once_in_order("${output}" ${WORK}/gift-storage-failing.log
  "Mail: gift gift-1 for coins.pack\n" "${granted}" "sample-game panel message opened\n")
expect_none(${WORK}/gift-storage-failing.log "Mail: gift gift-1 erased")
file(READ ${state}/cloud.out trace)
if(trace MATCHES "DELETE /api/messaging/")
  message(FATAL_ERROR "the gift was erased while its save could not reach the cloud; see ${state}/cloud.out")
endif()
set(ENV{LOCAL_CLOUD_OPTIONS} "--gift local-1 ${gift}")
run_store("the start with the gift and the storage answering" ${state} ${WORK}/home-storage 700
  ${WORK}/gift-storage-back.log)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/gift-storage-back.log "sample-game menu shown in frame [0-9]+, 750 coins")
expect_once_in_order("${output}" ${WORK}/gift-storage-back.log
  "Mail: gift gift-1 was granted before; erased again\n" "Mail: gift gift-1 erased\n")
expect_none(${WORK}/gift-storage-back.log " granted, ")
file(READ ${state}/cloud.out trace)
if(NOT trace MATCHES "POST /api/storage/1.0/state 200[^\n]*\n.*DELETE /api/messaging/1.0/actor/u/message 200")
  message(FATAL_ERROR "the gift was not erased once its save was in the cloud; see ${state}/cloud.out")
endif()

# The consumption refused by the cloud: granted, the voucher kept there.
# The next start finds it listed again and only consumes it.
set(state ${WORK}/cloud-kept)
hold_purchase(${state})
set(ENV{LOCAL_CLOUD_OPTIONS} --refuse-consume)
run_store("the start whose consumption is lost" ${state} ${WORK}/home-kept 1000 ${WORK}/kept.log)
unset(ENV{LOCAL_CLOUD_OPTIONS})
expect_once_in_order("${output}" ${WORK}/kept.log
  "Store: voucher purchase-1 for coins.pack\n" "${granted}")
file(READ ${state}/wallet.json wallet)
if(NOT wallet MATCHES "\"purchase-1\"")
  message(FATAL_ERROR "the refused consumption took the voucher; see ${state}/wallet.json")
endif()
run_store("the start after the lost consumption" ${state} ${WORK}/home-kept 1000 ${WORK}/kept-again.log)
expect_once_in_order("${output}" ${WORK}/kept-again.log
  "sample-game menu shown in frame [0-9]+, 750 coins"
  "Store: voucher purchase-1 for coins.pack\n"
  "Store: voucher purchase-1 was granted before; consumed again\n"
  "Store: voucher consumed\n")
expect_none(${WORK}/kept-again.log " granted, ")
expect_wallet_without(${state} purchase-1)
