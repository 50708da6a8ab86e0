# Runs the sample game (build/sample-game) headless: every power-up of the
# shop bought once on a save with coins enough
# (content/menu/inputs/play-shop-every-item.txt), in English and German, the
# rows then showing the levels and the unit held; then the next race on that
# save against the same race on a save that bought nothing
# (content/menu/inputs/play-shop-every-item-race.txt). Bought, the shield
# taken in the race runs two seconds longer; the knock-out's continue costs
# nothing with the extra life held, which it uses up, and the race goes on
# to the finish; unbought the continue asks its gems. A knock-out race of
# both saves (content/menu/inputs/play-knockout.txt), the same up to its
# knock-out, scores half as much again with the score boost's level. The
# frames must match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-shop-every-item.txt> -DRACE_INPUT=<play-shop-every-item-race.txt>
#         -DKNOCKOUT_INPUT=<play-knockout.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleShopEveryItem.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

set(problems "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]" "Shop: the (item|popup) "
  "PriceTag: " "ShopPurchasableManager: " "has no price")
set(allowed "start-up: loading complete")
# The race's frames: the start-up loader's target of 30 a second for a
# device it does not know; a bought shield level adds 2 s.
set(race_frames_per_second 30)
set(shield_level_seconds 2)

# A fresh save holding coins enough for one of each power-up.
function(fresh_save)
  file(REMOVE_RECURSE ${WORK}/home)
  seed_balances(${WORK}/home 1000 0)
endfunction()

# The frame of the first match of a pattern with one number in the output, into var.
function(frame_in pattern var)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "\"${pattern}\" was not logged; see ${log}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(pictures)
foreach(language en de)
  game_language(${language})
  fresh_save()
  language_screenshots(shots sample-shop-every-item bought:580 menu:630)
  set(log ${WORK}/visit${suffix}.log)
  run_headless_player("the shop's every power-up" ${GAME} 640 ${log} --input ${INPUT} ${shots})
  expect_none(${log} ${problems})
  expect_once_in_order("${output}" ${log}
    "sample-game menu shown in frame [0-9]+, 1000 coins,"
    "Shop: bought magnet for 150, 850 coins left\n"
    "sample-game panel shop promotion opened\n"
    "Shop: bought extra_life for 80, 770 coins left\n"
    "sample-game panel shop promotion closed accepted\n"
    "Shop: bought shield for 120, 650 coins left\n"
    "Shop: bought score_boost for 300, 350 coins left\n")
  expect_no_complaints_but("the shop's every power-up" "${allowed}" ${log})
endforeach()
game_language(en)
file(COPY ${WORK}/home/ DESTINATION ${WORK}/bought-home)

# The race on the bought save: the levels counted in its stats, the shield
# taken and up, the knock-out's continue free and taken with the extra life,
# the finish.
set(log ${WORK}/race.log)
run_headless_player("the race after the shop" ${GAME} 2400 ${log} --input ${RACE_INPUT}
  --screenshot 300@1:${WORK}/sample-shop-every-item-shield.png
  --screenshot 500@1:${WORK}/sample-shop-every-item-continue.png)
expect_none(${log} ${problems})
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 350 coins,"
  "sample-race started frame [0-9]+\n"
  "sample-powerups Player shield up frame [0-9]+\n"
  "sample-powerups Player shield down frame [0-9]+\n"
  "sample-race continue panel shown frame [0-9]+ price 0\n"
  # The pay button says the extra life pays, not a price of 0.
  "PriceSubScreen: look 1\n"
  "Shop: a unit of extra_life used, 0 left\n"
  "sample-race continue panel continued frame [0-9]+\n"
  "sample-race finish [0-9] Player frame [0-9]+\n")
expect_no_complaints_but("the race after the shop" "${allowed}" ${log})
# The stats are counted again when the continue takes the extra life.
if(NOT output MATCHES "Shop: magnet level 1 adds 2 to stat 2\n.*Shop: shield level 1 adds 2 to stat 4\n.*Shop: score_boost level 1 adds 0.5 to stat 25\n.*sample-race started frame")
  message(FATAL_ERROR "the race's stats did not count the levels bought before it started; see ${log}")
endif()
frame_in("Player shield up frame ([0-9]+)\n" up)
frame_in("Player shield down frame ([0-9]+)\n" down)
math(EXPR bought_shield "${down} - ${up}")
check_picture(${WORK}/sample-shop-every-item-shield.png ${REFERENCES}/sample-shop-every-item-shield.png)
check_picture(${WORK}/sample-shop-every-item-continue.png ${REFERENCES}/sample-shop-every-item-continue.png)

# The same race on a save that bought nothing: the shield's own run, the
# continue's gems asked.
fresh_save()
set(log ${WORK}/race-unbought.log)
run_headless_player("the race of a save that bought nothing" ${GAME} 1000 ${log} --input ${RACE_INPUT})
expect_none(${log} ${problems} "Shop: [a-z_]+ level" "Shop: a unit of")
expect_once_in_order("${output}" ${log}
  "sample-powerups Player shield up frame [0-9]+\n"
  "sample-powerups Player shield down frame [0-9]+\n"
  "sample-race continue panel shown frame [0-9]+ price 2\n" "PriceSubScreen: look 3\n")
expect_no_complaints_but("the race of a save that bought nothing" "${allowed}" ${log})
frame_in("Player shield up frame ([0-9]+)\n" up)
frame_in("Player shield down frame ([0-9]+)\n" down)
math(EXPR unbought_shield "${down} - ${up}")
math(EXPR expected "${unbought_shield} + ${shield_level_seconds} * ${race_frames_per_second}")
if(NOT bought_shield EQUAL expected)
  message(FATAL_ERROR "the bought shield ran ${bought_shield} frames, not ${expected}: the unbought one's "
    "${unbought_shield} and ${shield_level_seconds} s at ${race_frames_per_second} frames a second")
endif()

# The knock-out race of both saves, alike up to the knock-out that ends it
# (its continue declined when its countdown runs out): the score of the
# bought one is the unbought one's and half as much again.
function(knockout_score home name var)
  file(REMOVE_RECURSE ${WORK}/home)
  if(home)
    file(COPY ${home}/ DESTINATION ${WORK}/home)
  else()
    seed_balances(${WORK}/home 1000 0)
  endif()
  set(log ${WORK}/knockout-${name}.log)
  run_headless_player("the knock-out race ${name}" ${GAME} 1000 ${log} --input ${KNOCKOUT_INPUT})
  expect_none(${log} ${problems})
  expect_once_in_order("${output}" ${log} "sample-race continue panel shown frame [0-9]+ price [0-9]+\n"
    "sample-race daily missions at the results [^\n]*daily_score [0-9]+/")
  expect_no_complaints_but("the knock-out race ${name}" "${allowed}" ${log})
  string(REGEX MATCH "daily missions at the results [^\n]*daily_score ([0-9]+)/" found "${output}")
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
knockout_score(${WORK}/bought-home bought bought_score)
knockout_score("" unbought unbought_score)
math(EXPR expected "${unbought_score} * 3 / 2")
if(unbought_score LESS_EQUAL 0 OR NOT bought_score EQUAL expected)
  message(FATAL_ERROR "the knock-out race scored ${bought_score} with the score boost bought, not ${expected}: "
    "the unbought one's ${unbought_score} half as much again")
endif()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the shop sold each power-up; the bought shield ran ${bought_shield} frames, ${unbought_shield} "
  "unbought; the extra life paid the knock-out's continue; the knock-out race scored ${bought_score}, "
  "${unbought_score} unbought")
