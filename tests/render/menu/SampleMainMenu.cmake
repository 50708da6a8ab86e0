# Runs the sample game (build/sample-game) headless with the main menu visit
# of content/menu/inputs/play-mainmenu.txt: the game's main menu from its prefab
# (title, wallet panel, the riders, shop, settings, race and gift buttons,
# the gift's countdown), the gift's button pressed (its clips and click, no
# panel), the daily bonus taken and its coins on the menu's wallet at once,
# the daily reward calendar dating its days from the start, and the featured
# button showing the selected rider's model through the menu's navigator.
# In German (LANGUAGE=de) the menu shows the German texts. The frames must
# match their stored references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-mainmenu.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMainMenu.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run from a fresh data home; the frames "name:frame" become
# WORK/sample-mainmenu-<name>.png.
function(run_visit name frames)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-mainmenu ${ARGN})
  run_headless_player("the sample game's main menu" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  # The menu's parts all found: its prefab, the wallet panel, every text.
  expect_none(${WORK}/${name}.log "no main menu at" "no wallet panel at" "the main menu has no" "Main menu: "
              "Localization: no " "\\[\\[[a-z_]+\\]\\]")
endfunction()

run_visit(english 420 menu:80 bonus:190 coins:290 featured:400)
set(log ${WORK}/english.log)
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-game gift clip press frame 10[0-9]\n"
  "sample-game gift clip release frame 10[0-9]\n"
  "sample-game bonus clip press frame 15[0-9]\n"
  "sample-game panel daily bonus opened, offered, 250 coins\n"
  "sample-game daily bonus taken, 300 coins\n")
# The featured button shows the selected rider's model in the main menu's place
# through the menu's navigator.
expect_once_in_order("${output}" ${log}
  "sample-game daily bonus taken, 300 coins\n"
  "FeaturedModelScreen: rider [a-z_]+ shown\n")
expect_none(${log} "ModelPresenter: nothing to show" "ModelPresenter: refused")
# The gift's press is heard, as every button's of the menu is.
expect_once_in_order("${output}" ${log} "sample-sound ui_click plays frame 10[0-9] on Sound\n")
# The gift opens nothing: the bonus is the only panel of the visit.
expect_none(${log} "gives no popup with a panel" "sample-game panel settings" "sample-game panel riders")
# The daily reward calendar ran from the start: its days from the mission
# table, today's begun at midnight and the next due at the next midnight, in
# the save the bonus made.
file(READ ${WORK}/home/Preferences/UserDefaults.txt saved)
foreach(key dailyPeriodStart dailyNextRollover)
  if(NOT saved MATCHES "${key}\t[0-9]+/[0-9]+/[0-9]+ 00:00:00" OR saved MATCHES "${key}\t01/01/0001")
    message(FATAL_ERROR "the calendar's ${key} is not a midnight of the schedule; see ${WORK}/home/Preferences/UserDefaults.txt")
  endif()
endforeach()
check_picture(${WORK}/sample-mainmenu-menu.png ${REFERENCES}/sample-mainmenu-menu.png)
check_picture(${WORK}/sample-mainmenu-bonus.png ${REFERENCES}/sample-mainmenu-bonus.png)
check_picture(${WORK}/sample-mainmenu-coins.png ${REFERENCES}/sample-mainmenu-coins.png)
check_picture(${WORK}/sample-mainmenu-featured.png ${REFERENCES}/sample-mainmenu-featured.png)

# In German: the title, the wallet's caption, the buttons and the gift's
# countdown in German.
set(run_language LANGUAGE=de)
run_visit(german 90 menu-de:80)
expect_once_in_order("${output}" ${WORK}/german.log "sample-game menu shown in frame [0-9]+, 250 coins")
check_picture(${WORK}/sample-mainmenu-menu-de.png ${REFERENCES}/sample-mainmenu-menu-de.png)

message(STATUS "the main menu showed from its prefab in English and German, its gift pressed, the daily bonus's coins on its wallet and its featured model")
