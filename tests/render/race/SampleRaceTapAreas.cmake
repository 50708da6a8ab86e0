# Runs the sample race (build/race) headless with its keys
# (content/race/SampleRaceInput.txt) on a 4:3 and on a wide screen, into the
# race, and checks from the HUD log's tap areas that the steering buttons keep
# to the screen's sides and that no control of the HUD lies under a thumb
# resting on them (HudTapAreas.cmake).
# A frame of each with the controls shown, and on the wide screen one of the
# level's cover lifting (dimming the whole width, its sides too), must match
# its stored reference (MODE=compare), or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DINPUT=<scripted keys> -DWORK=<scratch folder> -P SampleRaceTapAreas.cmake
set(step 0.0166666667)
set(frames 279)
set(picture_frame 269)
set(tolerance 8)
# The scene's cover over the level is lifting then (from frame 26 to 42).
set(uncovering_frame 30)

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/HudTapAreas.cmake)
file(REMOVE_RECURSE ${WORK})

foreach(screen "4x3;320x240" "wide;520x240")
  list(GET screen 0 shape)
  list(GET screen 1 size)
  file(MAKE_DIRECTORY ${WORK}/${shape}/home)
  set(picture sample-race-tap-areas-${shape})
  set(pictures ${picture})
  set(shots --screenshot ${picture_frame}:${WORK}/${shape}/${picture}.png)
  if(shape STREQUAL "wide")
    list(APPEND pictures ${picture}-uncovering)
    list(APPEND shots --screenshot ${uncovering_frame}:${WORK}/${shape}/${picture}-uncovering.png)
  endif()
  set(log ${WORK}/${shape}/sample-race.log)
  set(saved_work ${WORK})
  set(WORK ${WORK}/${shape})
  run_headless_player("the sample race on a ${shape} screen" ${RACE} ${frames} ${log}
    --input ${INPUT} ${shots})
  set(WORK ${saved_work})
  expect_once_in_order("${output}" ${log} "RaceSession: race started\n"
    "sample-hud tap area Ability Button Trigger at [0-9 ]+ frame")
  expect_steering_at_the_screen_sides("${output}" ${log})
  if(shape STREQUAL "wide")
    string(REGEX MATCH "fade overlay uncovering frame ([0-9]+)" lifting "${output}")
    set(lifting_from ${CMAKE_MATCH_1})
    string(REGEX MATCH "fade overlay uncovered frame ([0-9]+)" lifted "${output}")
    set(lifted_at ${CMAKE_MATCH_1})
    if(lifting_from STREQUAL "" OR lifted_at STREQUAL "" OR uncovering_frame LESS lifting_from
       OR NOT uncovering_frame LESS lifted_at)
      message(FATAL_ERROR "the cover was not lifting at frame ${uncovering_frame} "
        "(from ${lifting_from} to ${lifted_at}); see ${log}")
    endif()
  endif()
  expect_no_tap_area_under_a_thumb("${output}" ${log})

  foreach(picture IN LISTS pictures)
    set(shot ${WORK}/${shape}/${picture}.png)
    set(reference ${REFERENCES}/${picture}.png)
    if(MODE STREQUAL "refresh")
      file(COPY_FILE ${shot} ${reference})
      message(STATUS "stored ${reference}")
      continue()
    endif()
    same_picture(${shot} ${reference})
  endforeach()
endforeach()
