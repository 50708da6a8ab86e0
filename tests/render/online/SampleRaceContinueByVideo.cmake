# Runs the whole game headless against the local cloud, a rewarded video
# ready, and plays a race from the menu into a knock-out
# (content/race/knockout-video.txt): the continue panel offers the video
# beside the pay button; its video button plays the local cloud's video,
# watched to its end, and the race goes on, paid by the video (no gems
# taken). English and German; a picture of the panel offering the video and
# of the race going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder> -DCLOUD=<fake_cloud>
#         -DLAUNCH=<play-online.sh> -DSTATES=<initial states file> -DINPUT=<knockout-video.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<reference folder> -DWORK=<scratch folder>
#         -P SampleRaceContinueByVideo.cmake
set(step 0.0166666667)
set(size 320x240)
set(frames 1039)
set(tolerance 8)
if(NOT DEFINED SHOTS)
  set(SHOTS offered:629 going-on:939)
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  desktop_language(${language} desktop)
  set(shots)
  foreach(stage IN LISTS SHOTS)
    string(REPLACE ":" ";" stage "${stage}")
    list(GET stage 0 name)
    list(GET stage 1 frame)
    list(APPEND shots --screenshot ${frame}:${WORK}/sample-race-continue-video-${name}${suffix}.png)
  endforeach()
  set(home ${WORK}/home-${language})
  seed_finished_tutorial(${home})
  run_online_player(${WORK}/cloud-${language} PLAYER_ENV ${desktop} ORVEX_DATA_HOME=${home}
    FRAMES ${frames} OPTIONS --input ${INPUT} ${shots})
  set(log ${WORK}/${language}.log)
  check_online_run("the race continued by video (${language})" ${log} "${result}" "${output}")
  expect_none(${log} "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]")
  expect_once_in_order("${output}" ${log}
    "sample-race hit Player frame [0-9]+\n"
    "sample-race continue panel shown frame [0-9]+ price 2\n"
    "sample-race continue panel offers the video frame [0-9]+\n"
    "Ad placement rewarded_video state Shown\n"
    "Ad placement rewarded_video reward result 2\n"
    "sample-race continue panel continued by video frame [0-9]+\n")
  expect_none(${log} "continue panel declined" "continue panel continued frame" "reward result 0")
  foreach(stage IN LISTS SHOTS)
    string(REGEX REPLACE ":.*" "" name "${stage}")
    check_picture(${WORK}/sample-race-continue-video-${name}${suffix}.png
                  ${REFERENCES}/sample-race-continue-video-${name}${suffix}.png)
  endforeach()
endforeach()

message(STATUS "the continue panel online: the video offered beside the pay button, watched, the race going on; in English and German")
