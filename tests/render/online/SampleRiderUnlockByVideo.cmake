# Runs the whole game headless against the local cloud over TLS and unlocks
# the rider Mika from the extras' unlock offer by its rewarded video
# (content/menu/inputs/play-unlock-video.txt): played to its end, the rider is the
# player's once (one record of Mika in the save, its count the configured
# one) and the game's unlock popup shows over the panel; skipped through the
# video's skip button (play-unlock-video-skip.txt), nothing is granted and
# the game's video-failed popup shows over the offer. English and German.
# The game's clock starts at a fixed moment, so that the menu's gift
# countdown (shown while the video reloads) reads the same every run.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P SampleRiderUnlockByVideo.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1120)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run of `input` from a fresh home WORK/home-<what>; the stages
# "name:frame" become WORK/sample-rider-unlock-<name><suffix>.png.
function(run_unlock what language input)
  desktop_language(${language} desktop)
  set(suffix ${suffix} PARENT_SCOPE)
  language_screenshots(shots sample-rider-unlock ${ARGN})
  set(home ${WORK}/home-${what})
  seed_finished_tutorial(${home})
  run_online_player(${WORK}/cloud-${what} PLAYER_ENV ${desktop} ORVEX_DATA_HOME=${home}
    ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00 FRAMES ${frames} OPTIONS --input ${input} ${shots})
  set(log ${WORK}/${what}.log)
  check_online_run("${what}" ${log} "${result}" "${output}")
  # Every popup found its prefab, panel, texts and configured amount; the
  # taps on the video's skip button never reach the menu's gift beneath.
  expect_none(${log} "gives no popup with a panel" "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]"
              "Offers: " "GameConfig: no value " "Singleton " "gift clip press")
  expect_once_in_order("${output}" ${log}
    "Ads: logged in\n"
    "Ad placement rewarded_video state Ready\n"
    "sample-game panel extras opened\n"
    "sample-game panel item video unlock opened\n"
    "sample-game watch clip press frame 40[0-9]\n"
    "Ad placement rewarded_video state Shown\n")
  file(READ ${home}/Preferences/UserDefaults.txt saved)
  string(REGEX MATCH "\townedItems\t[^\n]*" owned "${saved}")
  string(REGEX MATCHALL "\"id\":\"rider_mika\"[^}]*" mika "${owned}")
  set(output "${output}" PARENT_SCOPE)
  set(log ${log} PARENT_SCOPE)
  set(mika "${mika}" PARENT_SCOPE)
endfunction()

function(check_pictures suffix)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-rider-unlock-${picture}${suffix}.png
                  ${REFERENCES}/sample-rider-unlock-${picture}${suffix}.png)
  endforeach()
endfunction()

foreach(language en de)
  # Played to its end: the unlock popup once, no failure, Mika the player's once.
  run_unlock(played-${language} ${language} ${INPUTS}/play-unlock-video.txt offer:390 unlocked:950)
  expect_once_in_order("${output}" ${log}
    "Ad placement rewarded_video reward result 2\n"
    "sample-game panel item unlocked opened\n"
    "sample-game item unlocked close clip press frame 100[0-9]\n"
    "sample-game close clip press frame 106[0-9]\n")
  expect_none(${log} "panel video failed opened" "reward result 0")
  list(LENGTH mika records)
  if(NOT records EQUAL 1 OR NOT mika MATCHES "\"unlocked\":true,\"count\":1,")
    message(FATAL_ERROR "Mika is not unlocked once (${mika}); see ${WORK}/home-played-${language}/Preferences/UserDefaults.txt")
  endif()
  check_pictures("${suffix}" offer unlocked)

  # Skipped: the failure popup over the offer, nothing granted.
  run_unlock(skipped-${language} ${language} ${INPUTS}/play-unlock-video-skip.txt failed:800 kept:900)
  expect_once_in_order("${output}" ${log}
    "Ad placement rewarded_video reward result 0\n"
    "sample-game panel video failed opened\n"
    "sample-game video failed close clip press frame 85[0-9]\n"
    "sample-game close clip press frame 95[0-9]\n"
    "sample-game close clip press frame 101[0-9]\n")
  expect_none(${log} "panel item unlocked opened" "reward result 2")
  if(mika MATCHES "\"count\":[1-9]")
    message(FATAL_ERROR "a skipped video unlocked Mika (${mika}); see ${WORK}/home-skipped-${language}/Preferences/UserDefaults.txt")
  endif()
  check_pictures("${suffix}" failed kept)
endforeach()

message(STATUS "the rider unlock by video: played, Mika unlocked once with the unlock popup; skipped, the failure popup and nothing granted; in English and German")
