# Checks shared by the store's purchase tests for a player ended while the
# store's purchase completed. Included by a test script; PLAYER, GAME, step
# and size come from it.

# The start after the ended purchase (its output): the voucher the ended run
# had not granted is granted once, one it had granted is not granted again,
# and the cloud's wallet (its state folder) keeps no voucher.
function(expect_ended_purchase_granted_once output log cloud before after granted)
  string(REGEX MATCHALL "sample-game menu shown in frame [0-9]+, [0-9]+ coins" menus "${output}")
  string(REGEX MATCHALL "${granted}" regranted "${output}")
  list(LENGTH regranted count)
  if(menus MATCHES " ${before} coins" AND NOT count EQUAL 1)
    message(FATAL_ERROR "the voucher of the ended purchase was granted ${count} times on the next start, not once; see ${log}")
  elseif(menus MATCHES " ${after} coins" AND NOT count EQUAL 0)
    message(FATAL_ERROR "the ended purchase was kept and granted again; see ${log}")
  elseif(NOT menus MATCHES " (${before}|${after}) coins")
    message(FATAL_ERROR "the menu did not show after the ended purchase; see ${log}")
  endif()
  file(READ ${cloud}/wallet.json wallet)
  if(wallet MATCHES "voucher-")
    message(FATAL_ERROR "the ended purchase's voucher is still in the cloud's wallet; see ${cloud}/wallet.json")
  endif()
endfunction()

# Whichever run granted it, an offline start of that home holds it once.
function(expect_offline_start_coins home log coins)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en --unset=ORVEX_CLOUD_CA_FILE --unset=ORVEX_CLOUD_CLIENT_SECRET
      ORVEX_DATA_HOME=${home}
      ${PLAYER} --headless --offline --frames 120 --fixed-step ${step} --size ${size} ${GAME}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  check_online_run("the offline start after the ended purchase" ${log} "${result}" "${output}")
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame [0-9]+, ${coins} coins")
endfunction()
