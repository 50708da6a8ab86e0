# The sample race's anchored box: the race (build/race) headless at a fixed
# step with the keys of content/race/anchored-box.txt, whose player rides
# into the first lane after the coins: the anchored box spot on the
# power-up piece has the power-up manager spawn its box ahead of the player,
# who takes it (bumped and slowed). The frame with the box ahead must match
# its stored reference (MODE=compare) or become it (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DRACE=<race folder>
#         -DINPUT=<scripted keys> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder>
#         -P SampleRaceEventsAnchoredBox.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(frames 434)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home)
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(log ${WORK}/race.log)
screenshot_arguments(shots sample-race-anchored-box ahead:345)
run_headless_player("the race into the anchored box" ${RACE} ${frames} ${log} --input ${INPUT} ${shots})
expect_once_in_order("${output}" ${log}
  "sample-race left frame [0-9]+ from lane 1\n"
  "AnchoredBoxSpot: a box at Box Anchor frame ([0-9]+)\n"
  "PowerupBox: Player takes the box of Box Anchor frame ([0-9]+)\n")
logged_frame(dropped "${output}" "AnchoredBoxSpot: a box at Box Anchor" "no anchored box dropped" ${log})
logged_frame(taken "${output}" "PowerupBox: Player takes the box of Box Anchor" "the player took no anchored box" ${log})
if(NOT dropped LESS 345 OR NOT taken GREATER 345)
  message(FATAL_ERROR "the box dropped on frame ${dropped} and was taken on frame ${taken}: the picture of frame 345 does not show it ahead; see ${log}")
endif()
expect_none(${log} "PowerupBox: Computer" "AnchoredBoxSpot: the power-up manager has no box")
check_picture(${WORK}/sample-race-anchored-box-ahead.png ${REFERENCES}/sample-race-anchored-box-ahead.png)
