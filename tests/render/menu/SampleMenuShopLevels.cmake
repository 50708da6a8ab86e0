# Runs the sample game (build/sample-game) headless through the selected
# item's levels (content/menu/inputs/play-levels.txt): the sample's key F8 opens
# "Popups/ShopLevels", where the game's SelectionVariantSwitcher shows the
# selected rider's category and the LetterCarouselFiller's carousel holds its
# three BlankItemCards, spacers that draw nothing (no blank squares in the
# frame). Opening the popup populates the TableCarouselFiller
# (a PreviewItemCard of the one rider listed) and tells the StatLevelBar and
# UpgradeLevelPanel the selected board (its stat at level 0 of 2); then its
# close. In English and German; the frame
# must match sample-shop-levels-levels.png and sample-shop-levels-levels-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end. Then the broken cases: a rider without
# a category shows the other variant; a selected board the tables lack is
# named once and leaves the level displays empty.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuShopLevels.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 360)
set(allowed "start-up: loading complete")

# The selected board on the level displays; the carousels' cards in their order.
set(levels
  "sample-game panel shop levels opened\n"
  # The bar's transition plays before it shows the selected board.
  "TransitionAnimator: stat plays refresh\n"
  "sample-game levels stat 0 base, 1 filled, 3 empty\n"
  "sample-game levels level 0/2, bars 206 hidden hidden\n"
  "sample-game levels variant classic\n"
  "sample-game levels letter cards A B C\n"
  "sample-game levels table cards rider_default populated\n"
  "sample-game panel shop levels closed dismissed\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-shop-levels levels:200)
  set(log ${WORK}/shop-levels${suffix}.log)
  run_headless_player("the shop's levels" ${GAME} ${frames} ${log} --input ${INPUTS}/play-levels.txt ${shots})
  expect_none(${log} ${menu_complaints})
  expect_once_in_order("${output}" ${log} ${levels})
  expect_no_complaints_but("the shop's levels" "${allowed}" ${log})
endforeach()

# Each broken case: name|file|edited text|edit|what the displays show instead
# (lines apart by @); none logs an error.
set(no_category_from "\"class\": \"Allround\", \"category\": \"classic\",")
set(no_category_to "\"class\": \"Allround\",")
set(cases
  "no-category|texts/game_data.json|${no_category_from}|${no_category_to}|sample-game levels variant other\n")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 from)
  list(GET parts 3 to)
  list(GET parts 4 shown)
  string(REPLACE "@" ";" shown "${shown}")
  broken_game_play(${name} ${file} "${from}" "${to}" "the shop's levels" play-levels.txt)
  set(log ${WORK}/${name}.log)
  if(NOT errors STREQUAL "")
    message(FATAL_ERROR "the ${name} case logged errors: ${errors}; see ${log}")
  endif()
  expect_once_in_order("${output}" ${log} "sample-game panel shop levels opened\n" ${shown}
    "sample-game panel shop levels closed dismissed\n")
endforeach()

# The selected board gone from the tables: named once (by the save's owned
# items), and the popup goes on with its level displays empty.
broken_game_play(no-board texts/game_data.json "\"board_default\": {" "\"board_gone\": {"
  "the shop's levels" play-levels.txt)
broken_game_expect_named(no-board "${errors}" "Owned items: no definition of board_default in the data tables" ${WORK}/no-board.log)
expect_once_in_order("${output}" ${WORK}/no-board.log "sample-game panel shop levels opened\n"
  "sample-game levels stat 0 base, 0 filled, 5 empty\n" "sample-game panel shop levels closed dismissed\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the levels popup showed the rider's category and the letter cards, in English and German")
