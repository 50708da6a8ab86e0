# Runs the sample game (build/sample-game) headless through the races as a
# strip (content/menu/inputs/play-race-list.txt): the sample's key F10 opens
# them, the game's DragScrollStrip longer than its view; five drags along it
# are logged and no race fires; the third race, dragged into view, is
# pressed and the popup's page navigator shows its details. In English and
# German; the frame before the drags must match sample-race-list-start(-de).png
# and the one after the press sample-race-list-dragged(-de).png (MODE=compare)
# or become them (MODE=refresh). No run logs a warning or an error but the
# start-up loader's end.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuRaceList.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 420)
set(allowed "start-up: loading complete")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  set(shots --screenshot 110@1:${WORK}/sample-race-list-start${suffix}.png
    --screenshot 260@1:${WORK}/sample-race-list-dragged${suffix}.png)
  list(APPEND pictures sample-race-list-start${suffix} sample-race-list-dragged${suffix})
  set(log ${WORK}/race-list${suffix}.log)
  run_headless_player("the races as a strip" ${GAME} ${frames} ${log} --input ${INPUTS}/play-race-list.txt ${shots})
  expect_none(${log} ${menu_complaints} "PageNavigator: RaceList page 0 shows group (ridge|coast_cup|coast_final)")
  expect_once_in_order("${output}" ${log}
    "sample-game panel race list opened\n"
    "DragScrollStrip: race strip dragged to 76\n"
    "DragScrollStrip: race strip dragged to 52\n"
    "DragScrollStrip: race strip dragged to 28\n"
    "DragScrollStrip: race strip dragged to 4\n"
    "DragScrollStrip: race strip dragged to -20\n"
    "PageNavigator: RaceList page 0 shows group coast_sprint\n"
    "sample-game panel race list closed")
  expect_no_complaints_but("the races as a strip" "${allowed}" ${log})
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the races as a strip dragged and a race pressed, in English and German")
