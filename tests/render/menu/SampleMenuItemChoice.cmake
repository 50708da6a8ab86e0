# Runs the sample game (build/sample-game) headless with the taps of
# content/menu/inputs/play-item-choice.txt: the extras panel's rider stall button
# opens the game's item choice for the text pack's track object
# "rider_stall" (registered at start-up by the game's track object table),
# one card per rider it offers; choosing the first card, the rider the save
# owns, makes it the selected rider and closes the choice. In English and
# German. The frames must match their stored references (MODE=compare) or
# become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-item-choice.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuItemChoice.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

function(run_visit name)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-itemchoice ${ARGN})
  run_headless_player("the sample game's item choice" ${GAME} 340 ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(log ${WORK}/${name}.log)
  expect_none(${log} "gives no popup with a panel" "PopupManager: " "Localization: no " "\\[\\[[a-z_]+\\]\\]"
              "TrackObjectTable: " "ChoiceCardRow: " "ItemChoicePopup: " "no track object" "Singleton ")
  expect_once_in_order("${output}" ${log}
    "sample-game panel extras opened\n"
    "Item choice: selected rider_default\n")
  # One tap, one choice.
  string(REGEX MATCHALL "Item choice: selected " choices "${output}")
  list(LENGTH choices count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${count} choices, not the one tap's; see ${log}")
  endif()
endfunction()

function(check_pictures)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-itemchoice-${picture}.png ${REFERENCES}/sample-itemchoice-${picture}.png)
  endforeach()
endfunction()

run_visit(english cards:260 chosen:330)
check_pictures(cards chosen)

set(run_language LANGUAGE=de)
run_visit(german cards-de:260)
check_pictures(cards-de)

message(STATUS "the rider stall opened the item choice with a card per rider, and the chosen card became the selected rider, in English and German")
