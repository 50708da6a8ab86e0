# Runs the sample game (build/sample-game) headless through the shop's
# offer (content/menu/inputs/play-offer-1.txt): the shop's offer button opens
# "Popups/ProductOffer", the game's ProductOfferPopup over the shop, which
# offers its product from the store; its close leaves the shop, whose close
# leaves the main menu. The shop's foot shows the shared prefab the game's
# PrefabVariantHost places, its first and third parts on. In English and German (LANGUAGE=de); the frames of
# the shop, the offer and the shop after it must match
# sample-offer-<screen>.png and sample-offer-<screen>-de.png (MODE=compare)
# or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end.
# Then runs on copies of the game with the offer's prefab, the shared
# variant prefab, the daily note's text, the offer's title's text and its
# price missing: each named once, the shop going on.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuOffer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the shop's offer")
set(broken_input play-offer-1.txt)

set(frames 400)
set(complaints ${menu_complaints} "ProductOfferPopup: the price")

set(visit
  "sample-game variant shop: PartA on, PartB off, PartC off\n"
  "sample-game offer clip press frame 15[0-9]\n"
  "sample-game panel product offer opened\n"
  "ProductOfferPopup: offers offer_product from the store as offer_product\n"
  "sample-game close clip press frame 25[0-9]\n"
  "sample-game panel product offer closed accepted\n")

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/offer${suffix}.log)
  play_visit(${log} --screenshot 140:${WORK}/sample-offer-shop${suffix}.png
    --screenshot 220:${WORK}/sample-offer-product${suffix}.png --screenshot 300:${WORK}/sample-offer-closed${suffix}.png)
  list(APPEND pictures sample-offer-shop${suffix} sample-offer-product${suffix} sample-offer-closed${suffix})
endforeach()

# Without the offer's prefab the shop stays and its close still closes it.
play_broken(prefab Game.description "= \"popups/productoffer\"\n" "= \"popups/productoffer-gone\"\n")
expect_named(prefab "PopupManager: Popups/ProductOffer gives no popup with a panel\n")
expect_none(${WORK}/prefab.log "sample-game panel product offer opened")
expect_once_in_order("${output}" ${WORK}/prefab.log "sample-game offer clip press frame 15[0-9]\n")

# Without the shared prefab its variant host places, the shop shows without
# its foot's notes and the offer opens and closes as before; without the
# daily note's text the note is framed by its key.
play_broken(variant Game.description "= \"shop/sharedvariantprefab\"\n" "= \"shop/sharedvariantprefab-gone\"\n")
expect_named(variant "PrefabVariantHost: no prefab at Shop/SharedVariantPrefab\n")
expect_none(${WORK}/variant.log "sample-game variant ")
expect_once_in_order("${output}" ${WORK}/variant.log "sample-game offer clip press frame 15[0-9]\n"
  "sample-game panel product offer opened\n" "sample-game panel product offer closed accepted\n")
play_broken_text(variant-text shop_variant_daily "New every day")
expect_once_in_order("${output}" ${WORK}/variant-text.log ${visit})

play_broken_text(text-key offer_product_title "Special offer")
expect_once_in_order("${output}" ${WORK}/text-key.log ${visit})

# Without its price the offer names the missing entry in one warning, shows
# no price and closes as before.
play_broken(price texts/prices.json "\"key\": \"offer_product\"" "\"key\": \"offer_product_gone\"")
logged_complaints(warnings Warning)
list(LENGTH warnings warned)
if(NOT errors STREQUAL "" OR NOT warned EQUAL 2 OR NOT warnings MATCHES "^start-up: loading complete\n"
   OR NOT warnings MATCHES ";ProductOfferPopup: the price catalogue has no offer_product\n")
  message(FATAL_ERROR "the offer without its price was not named in one warning: ${errors} ${warnings}; see ${WORK}/price.log")
endif()
expect_once_in_order("${output}" ${WORK}/price.log "sample-game panel product offer opened\n"
  "sample-game panel product offer closed accepted\n")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the shop's offer showed its product, in English and German")
