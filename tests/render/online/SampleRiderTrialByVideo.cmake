# Runs the whole game headless against the local cloud and tries the rider
# Bolt from the rider screen by its rewarded video
# (content/menu/inputs/play-riders-trial-video.txt): while the video is
# ready the trial panel offers it, and the cards show the video look; played
# to its end, the configured tokens are the player's, the rider is selected
# and the trial's notice shows; skipped through the video's skip button
# (play-riders-trial-video-skip.txt), nothing is granted and the trial's
# failure notice shows. English and German.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUTS=<content/menu/inputs>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P SampleRiderTrialByVideo.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1000)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run of `input` from a fresh home WORK/home-<what>; the stages
# "name:frame" become WORK/sample-rider-trial-video-<name><suffix>.png.
function(run_trial what language input)
  desktop_language(${language} desktop)
  set(suffix ${suffix} PARENT_SCOPE)
  language_screenshots(shots sample-rider-trial-video ${ARGN})
  set(home ${WORK}/home-${what})
  seed_finished_tutorial(${home})
  run_online_player(${WORK}/cloud-${what} PLAYER_ENV ${desktop} ORVEX_DATA_HOME=${home}
    ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00 FRAMES ${frames} OPTIONS --input ${input} ${shots})
  set(log ${WORK}/${what}.log)
  check_online_run("${what}" ${log} "${result}" "${output}")
  # Every notice found its prefab, panel and texts.
  expect_none(${log} "gives no popup with a panel" "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]"
              "GameConfig: no value " "Singleton ")
  expect_once_in_order("${output}" ${log}
    "Ad placement rewarded_video state Ready\n"
    "sample-game rider cards rider_default owned, rider_bolt locked, rider_mika locked\n"
    "sample-game rider shown rider_bolt\n"
    "sample-game trial video clip press frame 25[0-9]\n"
    "Ad placement rewarded_video state Shown\n")
  file(READ ${home}/Preferences/UserDefaults.txt saved)
  string(REGEX MATCH "\townedItems\t[^\n]*" owned "${saved}")
  string(REGEX MATCH "\"id\":\"rider_bolt\"[^}]*" bolt "${owned}")
  string(REGEX MATCH "\tselectedItemIds\t[^\n]*" selected "${saved}")
  foreach(name output log bolt selected)
    set(${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(check_pictures suffix)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-rider-trial-video-${picture}${suffix}.png
                  ${REFERENCES}/sample-rider-trial-video-${picture}${suffix}.png)
  endforeach()
endfunction()

foreach(language en de)
  # Played to its end: the notice once, the tokens granted, Bolt selected.
  run_trial(played-${language} ${language} ${INPUTS}/play-riders-trial-video.txt offered:240 granted:800 held:920)
  expect_once_in_order("${output}" ${log}
    "Ad placement rewarded_video reward result 2\n"
    "sample-game panel trial granted opened\n"
    "sample-game rider cards rider_default owned, rider_bolt rides 3, rider_mika locked\n"
    "sample-game trial granted close clip press frame 86[0-9]\n"
    "sample-game close clip press frame 96[0-9]\n")
  expect_none(${log} "panel video unavailable opened" "reward result 0")
  if(NOT bolt MATCHES "\"count\":3," OR NOT selected MATCHES "\\[\"rider_bolt\",")
    message(FATAL_ERROR "the watched trial did not grant Bolt's tokens or select him (${bolt}; ${selected})")
  endif()
  check_pictures("${suffix}" offered granted held)

  # Skipped: the failure notice over the rider screen, nothing granted.
  run_trial(skipped-${language} ${language} ${INPUTS}/play-riders-trial-video-skip.txt failed:700 kept:820)
  expect_once_in_order("${output}" ${log}
    "Ad placement rewarded_video reward result 0\n"
    "sample-game panel video unavailable opened\n"
    "sample-game video unavailable close clip press frame 76[0-9]\n"
    "sample-game close clip press frame 86[0-9]\n")
  expect_none(${log} "panel trial granted opened" "reward result 2" "rider_bolt rides")
  if(bolt MATCHES "\"count\":[1-9]" OR selected MATCHES "\\[\"rider_bolt\",")
    message(FATAL_ERROR "a skipped video granted Bolt's trial (${bolt}; ${selected})")
  endif()
  check_pictures("${suffix}" failed kept)
endforeach()

message(STATUS "the rider trial by video: offered while the video is ready; played, Bolt's tokens granted with the trial's notice; skipped, the failure notice and nothing granted; in English and German")
