# Runs the sample game (build/sample-game) headless and offline with
# content/menu/inputs/play-map-events.txt: the world map's events button
# opens the timed events, whose cards keep their placeholders (offline no
# picture is asked for, and no error is logged); a card's join explains
# that joining needs the sign-in, its message in front of the card. In
# English and German (LANGUAGE=de), no complaint but the start-up's end.
# The frames must match their stored references (MODE=compare) or become
# them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-map-events.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMapEvents.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  set(suffix "")
  if(language STREQUAL "de")
    set(suffix "-de")
  endif()
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  # A fixed clock, so that the countdown reads the same every run.
  set(run_language LANGUAGE=${language} ORVEX_SAMPLE_CLOCK=2027-01-10T12:00:00)
  set(log ${WORK}/events${suffix}.log)
  screenshot_arguments(shots sample-map-events${suffix} list:470 join:540)
  run_headless_player("the map's timed events (${language})" ${GAME} 560 ${log} --input ${INPUT} ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game map clip press frame 10[0-9]\n"
    "TimedEventCard: offline, the placeholder stands for event winter_sprint\n"
    "TimedEventsPanel: join of winter_sprint pressed\n")
  expect_none(${log} "no picture for event" "events/winter_sprint")
  expect_no_complaints_but("the map's timed events" "start-up: loading complete" ${log})
  check_picture(${WORK}/sample-map-events${suffix}-list.png ${REFERENCES}/sample-map-events${suffix}-list.png)
  check_picture(${WORK}/sample-map-events${suffix}-join.png ${REFERENCES}/sample-map-events${suffix}-join.png)
endforeach()
