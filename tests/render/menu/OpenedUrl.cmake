# Runs the sample game (build/sample-game) headless as opened by other
# applications through two URLs (--open-url): a login's return, whose query
# carries a code, and a social network's return with a token in its
# fragment. The game's open-URL handler hands each to the cloud's social
# services, in order, naming only the URL's scheme (neither the code nor the
# token reaches the log); the game starts on to its menu as usual, with no
# complaint but the start-up's end.
#   cmake -DPLAYER=<orvex-player> -DGAME=<game folder> -DWORK=<scratch folder> -P OpenedUrl.cmake
set(step 0.0166666667)
set(size 320x240)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/opened-url.log)
run_headless_player("the sample game opened through URLs" ${GAME} 120 ${log}
  --open-url "sample-game://login?code=k3y-0f-the-login&state=2" --open-url "fb000000://authorize#access_token=t0k3n-0f-the-network")
expect_once_in_order("${output}" ${log}
  "Open URL: handing a sample-game: URL to the cloud's social services\n"
  "Open URL: handing a fb000000: URL to the cloud's social services\n"
  "sample-game menu shown in frame [0-9]+, 250 coins")
expect_none(${log} "k3y-0f-the-login" "t0k3n-0f-the-network")
expect_no_complaints_but("the sample game opened through URLs" "start-up: loading complete" ${log})
