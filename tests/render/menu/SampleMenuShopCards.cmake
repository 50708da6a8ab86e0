# Runs the sample game (build/sample-game) headless through the shop's
# cards (content/menu/inputs/play-shop-cards.txt): the shop's title opens its
# upgrades, below whose row the game's DefinitionCard shows the selected
# rider and its UpgradeCard the board with its level, each filled from the
# game data tables the start-up loader read, behind its sequence group's
# hide and show clips; a press of the board card opens the board's preview
# through the upgrade card's flagged popup, the popup input held until the
# preview closes; the upgrades closed, then the shop. In English and
# German (LANGUAGE=de); the frames must match sample-shop-cards-<screen>.png
# and sample-shop-cards-<screen>-de.png (MODE=compare) or become them
# (MODE=refresh). No run logs a warning or an error but the start-up
# loader's end. Then the run on a copy of the game whose board card names
# a board the tables lack: one error names it, the card is filled at once
# with nothing, its press opens nothing, and the rider card plays on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuShopCards.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 500)
set(complaints ${menu_complaints} "DefinitionCard: ")
set(allowed "start-up: loading complete")

# Each card: hidden, filled, shown again; the board at its saved level of its three.
set(rider_card
  "sample-game panel shop upgrades opened\n"
  "sample-game rider card clip card_hide frame [0-9]+\n"
  "sample-game rider card shows rider_default frame [0-9]+\n"
  "sample-game panel shop upgrades closed dismissed\n")
set(board_card
  "sample-game panel shop upgrades opened\n"
  "sample-game board card clip card_hide frame [0-9]+\n"
  "sample-game board card shows board_default, level 0/2 frame [0-9]+\n"
  "sample-game board card popup input held True\n"
  "sample-game panel item preview opened\n"
  "AssetBundleLoader: loaded [^\n]*/boards/board_default_plain.bundle"
  "sample-game preview close clip press frame [0-9]+\n"
  "sample-game board card popup input held False\n"
  "sample-game panel shop upgrades closed dismissed\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-shop-cards sliding:156 filled:190 preview:300 back:360 shop:420)
  set(log ${WORK}/shop-cards${suffix}.log)
  run_headless_player("the shop's cards" ${GAME} ${frames} ${log} --input ${INPUTS}/play-shop-cards.txt ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${rider_card})
  expect_once_in_order("${output}" ${log} ${board_card})
  foreach(card rider board)
    expect_once_in_order("${output}" ${log} "sample-game ${card} card clip card_hide frame [0-9]+\n"
      "sample-game ${card} card clip card_show frame [0-9]+\n")
  endforeach()
  expect_no_complaints_but("the shop's cards" "${allowed}" ${log})
endforeach()

# The board card names a board the tables lack: one error names it; the
# card is filled at once (no clip of its own) and the rider card still
# slides out and in.
broken_game_play(unknown-board Game.description "  startEntryId = \"board_default\"\n" "  startEntryId = \"board_gone\"\n"
  "the shop's cards" play-shop-cards.txt)
set(log ${WORK}/unknown-board.log)
broken_game_expect_named(unknown-board "${errors}" "DefinitionCard: no definition board_gone in table 1 for board card\n" ${log})
expect_once_in_order("${output}" ${log} "sample-game rider card clip card_hide frame [0-9]+\n"
  "sample-game rider card shows rider_default frame [0-9]+\n" "sample-game panel shop upgrades closed dismissed\n")
expect_once_in_order("${output}" ${log} "sample-game rider card clip card_hide frame [0-9]+\n"
  "sample-game rider card clip card_show frame [0-9]+\n")
expect_none(${log} "board card clip" "board card shows board_default" "popup input held" "item preview opened")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the shop's definition and upgrade cards were filled behind their sequences, in English and German")
