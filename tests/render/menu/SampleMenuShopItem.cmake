# Runs the sample game (build/sample-game) headless through the shop's
# promotion of a rider (content/menu/inputs/play-shop-item.txt): an extra life
# bought, the promotion that follows is the game's ShopItemSubPanel set up
# for the rider Mika (its picture and its button shown); the button opens
# the rider screen at Mika, whose close accepts the promotion, and the shop
# stays. In English and German (LANGUAGE=de); the frames must match
# sample-shop-item-<screen>.png and sample-shop-item-<screen>-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end. On a save that owns Mika already the
# same purchase offers no rider the player has: the promotion closes at once
# and the shop shows (sample-shop-item-owned<-de>.png).
# Then the run on copies of the game with the promotion's picture and its
# button's text missing: each named in one error, the promotion going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuShopItem.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)

set(frames 500)
set(complaints ${menu_complaints} "ShopItemSubPanel: ")
set(allowed "start-up: loading complete")

set(visit
  "sample-game panel shop promotion opened\n"
  "sample-game shop item rider_mika set up\n"
  "sample-game promoted clip press frame 26[0-9]\n"
  "sample-game panel riders opened\n"
  "sample-game rider shown rider_mika\n"
  "sample-game close clip press frame 38[0-9]\n"
  "sample-game panel shop promotion closed accepted\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-shop-item promotion:240 rider:340 shop:420)
  set(log ${WORK}/shop-item${suffix}.log)
  run_headless_player("the shop's promotion" ${GAME} ${frames} ${log} --input ${INPUTS}/play-shop-item.txt ${shots})
  expect_none(${log} ${complaints})
  expect_once_in_order("${output}" ${log} ${visit})
  expect_no_complaints_but("the shop's promotion" "${allowed}" ${log})
endforeach()

# Mika owned: the promotion passes over her and closes before the input's
# press on its button, the shop left as the purchase left it.
set(record "\"variants\":[\"default\"],\"selectedVariant\":\"default\",\"extraIds\":[],\"levels\":[0,0,0],\"note\":\"\",\"owned\":true,\"unlocked\":false,\"count\":0")
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  seed_balances(${WORK}/home 250 0)
  save_holds(${WORK}/home ownedItems "[[{\"id\":\"rider_default\",${record}},{\"id\":\"rider_mika\",${record}}],[{\"id\":\"board_default\",${record}}]]")
  language_screenshots(shots sample-shop-item owned:240)
  set(log ${WORK}/shop-item-owned${suffix}.log)
  run_headless_player("the shop's promotion with its rider owned" ${GAME} 250 ${log} --input ${INPUTS}/play-shop-item.txt ${shots})
  expect_none(${log} ${complaints} "sample-game shop item rider_mika set up")
  expect_once_in_order("${output}" ${log}
    "sample-game panel shop promotion opened\n"
    "Shop: bought extra_life for 80, 170 coins left\n"
    "sample-game shop item rider_mika owned, not promoted\n"
    "sample-game panel shop promotion closed accepted\n")
  expect_no_complaints_but("the shop's promotion with its rider owned" "${allowed}" ${log})
endforeach()

# A copy of the game in WORK/<name> with one edit; its run on a fresh home
# names exactly one error, matching named, and the
# promotion still opens the rider screen at Mika and closes accepted.
function(play_broken name file from to named)
  broken_game_play(${name} ${file} "${from}" "${to}" "the shop's promotion" play-shop-item.txt)
  set(log ${WORK}/${name}.log)
  broken_game_expect_named(${name} "${errors}" "${named}" ${log})
  expect_once_in_order("${output}" ${log} "sample-game rider shown rider_mika\n"
    "sample-game panel shop promotion closed accepted\n")
endfunction()

play_broken(picture Game.description "  names = [\"shop_item_rider_mika\"]\n" "  names = [\"shop_item_gone\"]\n"
  "ShopItemSubPanel: no picture shop_item_rider_mika for rider_mika\n")
play_broken(text-key texts/strings_en.json "  \"shop_promo_rider\": \"Meet Mika\",\n" ""
  "Localization: no text shop_promo_rider in strings_en\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the shop's promotion opened the rider screen at its rider, in English and German")
