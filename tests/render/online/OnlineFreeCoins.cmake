# Runs the whole game headless against the local cloud: the extras' free
# coins (content/menu/inputs/play-cloud-free-coins.txt). The coins popup
# offers the cloud's video (a picture: the offer and its watch button, no
# counter the game never keeps); watched to its end it pays once; the video
# took the screen from the menu's banner, which is back once the video has
# left, before the menu shows again (a picture of the menu with it). The
# cloud's next video is fetched once its wait is over: the menu's gift is
# ready again (a picture). English and German. The game's clock starts at
# a fixed moment, so that the gift's countdown reads the same every run.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P OnlineFreeCoins.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  set(home ${WORK}/home-${language})
  seed_finished_tutorial(${home})
  set(log ${WORK}/free-coins-${language}.log)
  set(prefix ${WORK}/online-free-coins)
  # The popup's offer; the menu after the panel's close; the menu once the
  # cloud's next video is there.
  run_online_player(${WORK}/cloud-${language} PLAYER_ENV LANGUAGE=${language} ORVEX_DATA_HOME=${home}
    ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00 FRAMES 3600
    OPTIONS --input ${INPUTS}/play-cloud-free-coins.txt
    --screenshot 30@4:${prefix}-offer-${language}.png --screenshot 500@5:${prefix}-menu-${language}.png
    --screenshot 1500@5:${prefix}-next-${language}.png)
  check_online_run("the free coins (${language})" ${log} "${result}" "${output}")
  expect_once_in_order("${output}" ${log}
    "Ads: logged in\n"
    "sample-game panel video coins opened\n"
    "sample-game watch clip press frame [0-9]+\n"
    "Ad placement rewarded_video state Shown\n"
    "Ad placement rewarded_video reward result 2\n"
    "Ad placement rewarded_video state Hidden\n"
    "Ad placement rewarded_video reward result 3\n"
    "sample-game close clip press frame [0-9]+\n")
  # The banner the video took the screen from is shown again once the video
  # has left, while the popups still cover it, and not only on a next menu.
  string(REGEX MATCH "Ad placement rewarded_video state Hidden\n.*" after_video "${output}")
  string(REGEX MATCH "^.*sample-game close clip press frame" before_close "${after_video}")
  string(FIND "${before_close}" "Ad placement menu_banner banner shown" banner_back)
  if(banner_back EQUAL -1)
    message(FATAL_ERROR "the banner did not come back after the free coins' video; see ${log}")
  endif()
  # The next video is fetched after the cloud's wait: ready again.
  expect_matches(ready "${after_video}" "Ad placement rewarded_video state Ready\n" 1
    "the cloud's next video was ready, after the first," ${log})
  expect_none(${log} "no native support for texture format" "Localization: no " "PopupManager: ")
  expect_no_complaints_but("the free coins (${language})" "start-up: loading complete" ${log})
  # Paid once: the save's 250 coins and the video's 100.
  file(STRINGS ${home}/Preferences/UserDefaults.txt coins REGEX "\tcounterA\t")
  if(NOT coins MATCHES "\tcounterA\t350$")
    message(FATAL_ERROR "the save holds ${coins}, not the 350 coins of one paid video; see ${home}/Preferences/UserDefaults.txt")
  endif()
  foreach(picture offer menu next)
    check_picture(${prefix}-${picture}-${language}.png ${REFERENCES}/online-free-coins-${picture}-${language}.png)
  endforeach()
endforeach()
message(STATUS "the free coins' video paid, the banner came back after it and the cloud's next video came after its wait, in English and German")
