# Runs the sample game (build/sample-game) headless through the shop's
# upgrades (content/menu/inputs/play-shop-upgrades.txt): the shop's title opens
# them, the game's upgrade list sets up its UpgradeShopRow for the coin magnet (its three level
# slots empty, the next level's price, no unit button: the magnet is sold by
# levels only); its level button buys the first level (a slot fills, the
# coins drop); a
# tap selects the row (its highlight); closed, then the shop. Too few coins
# for a level: the press offers the coin packs and yes opens them. In English
# and German (LANGUAGE=de); the frames must match
# sample-shop-upgrades-<screen>.png and sample-shop-upgrades-<screen>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end.
# Then the run on copies of the game with the row's icon and its title's
# text missing: each named in one error, the row going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuShopUpgrades.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 560)
set(complaints ${menu_complaints} "UpgradeShopRow: " "PriceTag: " "ToolkitSprite: ")
set(allowed "start-up: loading complete")

set(visit
  "sample-game panel shop upgrades opened\n"
  "UpgradeShopList: row magnet set up\n"
  "sample-game upgrade row magnet shown, level 0 of 3, units 0, coins 250\n"
  "sample-game upgrade row magnet level 1 of 3, units 0, coins 100\n"
  "UpgradeShopList: magnet selected\n"
  "sample-game upgrade row magnet highlighted\n"
  "sample-game panel shop upgrades closed dismissed\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-shop-upgrades opened:180 levelled:240 selected:420 shop:480)
  set(log ${WORK}/shop-upgrades${suffix}.log)
  run_headless_player("the shop's upgrades" ${GAME} ${frames} ${log} --input ${INPUTS}/play-shop-upgrades.txt ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  expect_none(${log} "units 1")
  expect_no_complaints_but("the shop's upgrades" "${allowed}" ${log})
endforeach()

# With 100 coins the first level (150) is too dear: its press asks whether
# to see the coin packs (a picture), and yes shows them in the shop the
# upgrades were opened from, no second shop: the upgrades close and the
# shop's close goes back to the main menu (a picture); nothing is bought.
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  seed_balances(${WORK}/home 100 0)
  language_screenshots(shots sample-shop-upgrades short:240 packs:300 back:350)
  set(log ${WORK}/shop-upgrades-short${suffix}.log)
  run_headless_player("the shop's upgrades without the coins" ${GAME} 360 ${log}
    --input ${INPUTS}/play-shop-upgrades-short.txt ${shots})
  expect_once_in_order("${output}" ${log}
    "sample-game variant shop: "
    "sample-game upgrade row magnet shown, level 0 of 3, units 0, coins 100\n"
    "sample-game panel question opened\n"
    "sample-game yes clip release frame [0-9]+\n"
    "sample-game panel shop upgrades closed dismissed\n")
  expect_none(${log} "sample-game upgrade row magnet level " "Shop: bought ")
  expect_no_complaints_but("the shop's upgrades without the coins" "${allowed}" ${log})
endforeach()

# A copy of the game in WORK/<name> with one edit; its run on a fresh home
# names exactly one error, matching named, and the
# row still buys its level and is selected.
function(play_broken name file from to named)
  broken_game_play(${name} ${file} "${from}" "${to}" "the shop's upgrades" play-shop-upgrades.txt)
  set(log ${WORK}/${name}.log)
  broken_game_expect_named(${name} "${errors}" "${named}" ${log})
  expect_once_in_order("${output}" ${log} "sample-game upgrade row magnet level 1 of 3, units 0, coins 100\n"
    "sample-game upgrade row magnet highlighted\n"
    "sample-game panel shop upgrades closed dismissed\n")
endfunction()

play_broken(icon Game.description "  names = [\"magnet\"]\n" "  names = [\"magnet_gone\"]\n"
  "UpgradeShopRow: no icon magnet for magnet\n")
play_broken(text-key texts/strings_en.json "  \"shop_magnet_title\": \"Coin magnet\",\n" ""
  "Localization: no text shop_magnet_title in strings_en\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the shop's upgrade row bought its level and was selected, in English and German")
