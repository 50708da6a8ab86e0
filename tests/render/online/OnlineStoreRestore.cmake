# The settings' restore of purchases in the online game against the local
# cloud over TLS: a purchase the account made on another device joins the
# cloud's wallet after the game's first fetch, so only a restore finds it.
# The restore button shows the waiting notice, the cloud's restore answers,
# the purchase is granted once and consumed there, and the restore's result
# shows in the game's message popup (a picture, in English and in German);
# a second restore grants nothing, and the next start finds the coins in
# the save. A coin pack bought here and then restored is not granted again.
# Without the local cloud the restore shows the no-connection
# message (a picture, in English and in German).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder> -P OnlineStoreRestore.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/StorePurchaseEnded.cmake)

set(granted "Store: coins.pack granted, 500 and 0\n")
# The restore's result as the message popup shows it, by language.
set(done_en "Store: Your purchases have been restored\\.\n")
set(done_de "Store: Deine Käufe wurden wiederhergestellt\\.\n")
# Each press of the restore button (play-cloud-restore.txt).
set(restore_press "sample-game restore clip press frame [0-9]+\n")

# The cloud's first account on a fresh state folder is "local-1".
function(run_restore what language state home log shot)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  set(done "${done_${language}}")
  run_online_player(${state}
    ENV "LOCAL_CLOUD_OPTIONS=--bought-elsewhere local-1 {\"id\":\"purchase-2\",\"productId\":\"coins.pack\",\"consumable\":true,\"sourceType\":\"purchase\"}"
    PLAYER_ENV ${language_env} ORVEX_DATA_HOME=${home} FRAMES 1800 OPTIONS --input ${INPUTS}/play-cloud-restore.txt
    --screenshot 60@3:${shot})
  check_online_run("${what}" ${log} "${result}" "${output}")
  expect_none(${log} "Store: initialisation failed" "Store: restore failed" "Store: voucher fetch failed"
              "gives nothing here" "receipt-" "ScreenPopups: no popup manager")
  expect_matches(presses "${output}" "${restore_press}" 2 "the restore was pressed" ${log})
  list(GET presses 1 second_press)
  string(FIND "${output}" "${second_press}" at)
  string(SUBSTRING "${output}" 0 ${at} first)
  string(SUBSTRING "${output}" ${at} -1 second)
  # The first restore: the waiting notice, the cloud's restore, the
  # purchase granted once and consumed, the result in the message popup.
  # The settings may open before or after the store has started; the
  # restore waits for the start.
  expect_once_in_order("${first}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins" "Store: initialised\n" "sample-game panel notice opened\n")
  expect_once_in_order("${first}" ${log}
    "sample-game menu shown in frame [0-9]+, 250 coins"
    "sample-game panel settings opened\n"
    "sample-game panel notice opened\n"
    "Store: restored\n"
    "Store: voucher purchase-2 for coins.pack\n"
    "${granted}"
    "${done}"
    "sample-game panel message opened\n"
    # The store's idle event closes the busy notice once it was up its least time.
    "sample-game panel notice closed accepted\n")
  # The second: the same popups, nothing granted.
  expect_once_in_order("${second}" ${log}
    "sample-game panel notice opened\n"
    "Store: restored\n"
    "${done}"
    "sample-game panel message opened\n"
    "sample-game panel notice closed accepted\n")
  if(second MATCHES " granted, " OR second MATCHES "Store: voucher ")
    message(FATAL_ERROR "the second restore granted the purchase again; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "Store: voucher consumed\n")
  file(READ ${state}/wallet.json wallet)
  if(wallet MATCHES "\"purchase-2\"")
    message(FATAL_ERROR "the restored purchase is still in the cloud's wallet; see ${state}/wallet.json")
  endif()
endfunction()

run_restore("the restore" en ${WORK}/cloud ${WORK}/home ${WORK}/restore.log ${WORK}/sample-online-store-restored.png)
check_picture(${WORK}/sample-online-store-restored.png ${REFERENCES}/sample-online-store-restored.png)

# The next start on the same home: the coins are in the save, nothing is
# granted again. Nothing is pressed, and no message comes to end the run
# early: it plays its frames with no input.
run_online_player(${WORK}/cloud PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home FRAMES 700)
check_online_run("the start after the restore" ${WORK}/again.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/again.log
  "sample-game menu shown in frame [0-9]+, 750 coins" "Store: initialised\n")
expect_none(${WORK}/again.log "Store: voucher " " granted, ")

run_restore("the restore, in German" de ${WORK}/cloud-de ${WORK}/home-de ${WORK}/restore-de.log
  ${WORK}/sample-online-store-restored-de.png)
check_picture(${WORK}/sample-online-store-restored-de.png ${REFERENCES}/sample-online-store-restored-de.png)

# A coin pack bought in the shop on this device, then restored: the store's
# restore hands back the pack's receipt, which bought its voucher already,
# so nothing is granted again and the save keeps 750 coins.
seed_finished_tutorial(${WORK}/home-bought)
run_online_player(${WORK}/cloud-bought PLAYER_ENV LANGUAGE=en ORVEX_DATA_HOME=${WORK}/home-bought FRAMES 1800 OPTIONS
  --input ${INPUTS}/play-cloud-purchase-restore.txt)
check_online_run("the restore after a purchase" ${WORK}/bought.log "${result}" "${output}")
expect_once_in_order("${output}" ${WORK}/bought.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "Purchase: store purchase of coins.pack started\n"
  "${granted}"
  "sample-game panel settings opened\n"
  "Store: restored\n"
  "${done_en}")
expect_no_complaints_but("the restore after a purchase" "start-up: loading complete" ${WORK}/bought.log)
expect_offline_start_coins(${WORK}/home-bought ${WORK}/bought-offline.log 750)

# Without the local cloud: the restore finds no connection, twice (offline,
# its frames need no pacing). The store never starts: the input's wait for
# it is left out.
file(READ ${INPUTS}/play-cloud-restore.txt restore_input)
string(REPLACE "after \"Store: initialised\"\n" "" restore_input "${restore_input}")
file(WRITE ${WORK}/play-offline-restore.txt "${restore_input}")
function(run_offline what language home log shot)
  seed_finished_tutorial(${home})
  desktop_language(${language} language_env)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
      ${language_env} ORVEX_DATA_HOME=${home}
      ${PLAYER} --headless --offline --frames 1800 --fixed-step ${step} --size ${size} --input ${WORK}/play-offline-restore.txt
      --screenshot 60@2:${shot} ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  check_online_run("${what}" ${log} "${result}" "${output}")
  string(REGEX MATCHALL "sample-game panel message opened\n" messages "${output}")
  list(LENGTH messages count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "${count} messages for two restores without the cloud, not 2; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log}
    "CloudStartUp: no cloud is configured; the game plays offline\n"
    "sample-game panel settings opened\n")
  expect_none(${log} "Store: restored" "panel notice opened" " granted, ")
endfunction()

run_offline("the restore without the cloud" en ${WORK}/home-offline ${WORK}/offline.log
  ${WORK}/sample-online-store-restore-offline.png)
check_picture(${WORK}/sample-online-store-restore-offline.png ${REFERENCES}/sample-online-store-restore-offline.png)
run_offline("the restore without the cloud, in German" de ${WORK}/home-offline-de ${WORK}/offline-de.log
  ${WORK}/sample-online-store-restore-offline-de.png)
check_picture(${WORK}/sample-online-store-restore-offline-de.png ${REFERENCES}/sample-online-store-restore-offline-de.png)

message(STATUS "the settings' restore granted the purchase once and showed its result")
