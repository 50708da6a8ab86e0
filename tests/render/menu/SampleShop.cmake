# Runs the sample game (build/sample-game) headless with the shop visit of
# content/menu/inputs/play-shop.txt: the shop opens with its sections, the coin
# magnet's row asks first and, bought, takes its price (250 coins become
# 100) and shows its level; the score boost's 300 coins cannot be paid, so
# the purchase coordinator's question names what is missing, and nothing is
# bought; an extra life (sold by units) is bought for 80 and the shop's
# promotion follows. A second start on the same data home finds the coins
# spent and the magnet kept, and the race it goes to (content/menu/inputs/play-shop-race.txt)
# counts the magnet's level in its stats: the player takes the magnet there
# and it runs two seconds longer than in the race of a save that never
# bought it; a visit stopped just before or just after the purchase keeps
# the coins or the magnet. The frames must match their stored
# references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-shop.txt> -DRACE_INPUT=<play-shop-race.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleShop.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(problems "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]" "Shop: the (item|popup) "
  "PriceTag: " "ShopPurchasableManager: " "has no price")

# The visit, from a fresh data home.
run_headless_player("the sample game's shop" ${GAME} 540 ${WORK}/visit.log --input ${INPUT}
  --screenshot 130:${WORK}/sample-shop-sections.png --screenshot 180:${WORK}/sample-shop-confirm.png
  --screenshot 330:${WORK}/sample-shop-shortfall.png --screenshot 450:${WORK}/sample-shop-promotion.png
  --screenshot 480:${WORK}/sample-shop-bought.png --screenshot 530:${WORK}/sample-shop-menu.png)
set(log ${WORK}/visit.log)
expect_none(${log} ${problems} "Shop: bought score_boost")
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins,"
  "sample-game shop clip press frame 9[0-9]\n"
  "Shop: bought magnet for 150, 100 coins left\n"
  "sample-game panel question opened"
  "sample-game no clip press frame 34[0-9]\n"
  "Shop: bought extra_life for 80, 20 coins left\n")
check_picture(${WORK}/sample-shop-sections.png ${REFERENCES}/sample-shop-sections.png)
check_picture(${WORK}/sample-shop-confirm.png ${REFERENCES}/sample-shop-confirm.png)
check_picture(${WORK}/sample-shop-shortfall.png ${REFERENCES}/sample-shop-shortfall.png)
check_picture(${WORK}/sample-shop-promotion.png ${REFERENCES}/sample-shop-promotion.png)
# The rows show the magnet's level and the extra life's unit.
check_picture(${WORK}/sample-shop-bought.png ${REFERENCES}/sample-shop-bought.png)
# The promotion's button and the shop's close: the menu again, its coins spent.
check_picture(${WORK}/sample-shop-menu.png ${REFERENCES}/sample-shop-menu.png)

# The race's frames: the start-up loader's target of 30 a second for a
# device it does not know. Each level of the magnet bought adds 2 s to its
# run (the shop item's step on the magnet's stat).
set(race_frames_per_second 30)
set(level_seconds 2)
# The race runs until the bought magnet is off (frame 678), well before its finish.
set(race_frames 693)
# The frames the player's magnet ran in the race of the log (WORK/<name>.log)
# into var: taken once, on from that frame, off once.
function(magnet_run name var)
  set(log ${WORK}/${name}.log)
  expect_once_in_order("${output}" ${log} "sample-powerups Player takes magnet frame [0-9]+\n"
    "sample-powerups Player magnet on frame [0-9]+\n" "sample-powerups Player magnet off frame [0-9]+\n")
  string(REGEX MATCH "Player magnet on frame ([0-9]+)\n" found "${output}")
  set(on ${CMAKE_MATCH_1})
  string(REGEX MATCH "Player magnet off frame ([0-9]+)\n" found "${output}")
  math(EXPR frames "${CMAKE_MATCH_1} - ${on}")
  set(${var} ${frames} PARENT_SCOPE)
endfunction()

# The next start on the same data home, straight to the race: the magnet
# taken, its orb beside the racer and its timer on the HUD (553); on the
# second tile set, the timer still runs after the unbought magnet's run would
# have ended (654).
run_headless_player("the race after the shop" ${GAME} ${race_frames} ${WORK}/race.log --input ${RACE_INPUT}
  --screenshot 553:${WORK}/sample-shop-race-magnet.png --screenshot 654:${WORK}/sample-shop-race-longer.png)
set(log ${WORK}/race.log)
expect_none(${log} ${problems})
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 20 coins,"
  "LevelRaceLaunch: race starts: SampleRace"
  "Shop: magnet level 1 adds 2 to stat 2\n"
  "sample-powerups Player magnet on frame")
magnet_run(race bought_frames)
check_picture(${WORK}/sample-shop-race-magnet.png ${REFERENCES}/sample-shop-race-magnet.png)
check_picture(${WORK}/sample-shop-race-longer.png ${REFERENCES}/sample-shop-race-longer.png)
# Stopped at any frame, the save holds the coins or the magnet, never
# neither: the purchase grants, pays and saves within the frame of the buy's
# release (192), so a visit ended just before it keeps the coins and one
# ended just after it keeps the magnet and its price paid. The race after
# the first runs the magnet unbought, the same frame as the bought one's
# second picture showing no timer; the one after the second runs it bought.
foreach(case "191;250;0" "193;100;1")
  list(GET case 0 frames)
  list(GET case 1 coins)
  list(GET case 2 level)
  file(REMOVE_RECURSE ${WORK}/home)
  run_headless_player("the shop stopped at frame ${frames}" ${GAME} ${frames} ${WORK}/stopped-${frames}.log --input ${INPUT})
  set(shots)
  if(level EQUAL 0)
    set(shots --screenshot 654:${WORK}/sample-shop-race-unbought.png)
  endif()
  run_headless_player("the start after frame ${frames}" ${GAME} ${race_frames} ${WORK}/after-${frames}.log
    --input ${RACE_INPUT} ${shots})
  set(log ${WORK}/after-${frames}.log)
  expect_once_in_order("${output}" ${log} "sample-game menu shown in frame [0-9]+, ${coins} coins," "LevelRaceLaunch: race starts: SampleRace")
  if(level EQUAL 0)
    expect_none(${log} "Shop: magnet level")
    magnet_run(after-${frames} unbought_frames)
  else()
    expect_once_in_order("${output}" ${log} "Shop: magnet level 1 adds 2 to stat 2\n")
    magnet_run(after-${frames} kept_frames)
  endif()
endforeach()
check_picture(${WORK}/sample-shop-race-unbought.png ${REFERENCES}/sample-shop-race-unbought.png)

# The bought level lengthens the magnet by its step, in the race after the
# whole visit and in the one after the visit stopped just past the purchase.
math(EXPR expected "${unbought_frames} + ${level_seconds} * ${race_frames_per_second}")
foreach(run "after the visit;${bought_frames}" "after frame 193;${kept_frames}")
  list(GET run 0 what)
  list(GET run 1 frames)
  if(NOT frames EQUAL expected)
    message(FATAL_ERROR "the bought magnet ran ${frames} frames in the race ${what}, not ${expected}: "
      "the unbought one's ${unbought_frames} and ${level_seconds} s at ${race_frames_per_second} frames a second")
  endif()
endforeach()
message(STATUS "the shop sold the magnet for its price, refused what the coins could not pay, and the next race "
  "ran the magnet ${bought_frames} frames, ${unbought_frames} unbought")
