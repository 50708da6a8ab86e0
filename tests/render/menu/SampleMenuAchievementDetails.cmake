# Runs the sample game (build/sample-game) headless through the
# achievements' details (content/menu/inputs/play-achievement-details.txt): from
# the missions the achievements open; a press on the first slot's name
# expands its details, a row the list makes room for, and the game's
# ToggleVisual shows the slot's expanded mark; a second press collapses
# them. In English and German; the expanded frame must match
# sample-achievement-details-expanded(-de).png and the collapsed one
# sample-achievement-details-collapsed(-de).png (MODE=compare) or become
# them (MODE=refresh). No run logs a warning or an error but the start-up
# loader's end.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuAchievementDetails.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 420)
set(allowed "start-up: loading complete")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  set(shots --screenshot 172@1:${WORK}/sample-achievement-details-expanded${suffix}.png
    --screenshot 222@1:${WORK}/sample-achievement-details-collapsed${suffix}.png)
  list(APPEND pictures sample-achievement-details-expanded${suffix} sample-achievement-details-collapsed${suffix})
  set(log ${WORK}/achievement-details${suffix}.log)
  run_headless_player("the achievements' details" ${GAME} ${frames} ${log} --input ${INPUTS}/play-achievement-details.txt
    ${shots})
  expect_none(${log} ${menu_complaints} "AchievementListScreen: ")
  expect_once_in_order("${output}" ${log}
    "sample-game panel achievements opened: sample_coins inprogress, sample_races inprogress\n"
    "ToggleVisual: details toggle on\n"
    "ToggleVisual: details toggle off\n"
    "sample-game panel achievements closed")
  expect_no_complaints_but("the achievements' details" "${allowed}" ${log})
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the achievements' details expanded and collapsed, in English and German")
