# The menu's unlocks in the sample game (build/sample-game), played
# headless with content/menu/inputs/play-menu-unlocks.txt: the extras' rider
# stall opens the item choice; a rider the save does not own opens the
# game's content popup of that rider ("Popups/PopupKind19") over the
# choice, closed with the rider still locked, gives the selection back to
# the rider owned before; the owned rider is chosen and the choice closes. The
# extras' night ride opens the game's content unlock panel for the
# catalogue's "extras_night_ride"; its unlock records the content in the
# save, once, and closes the panel. The tile set list (from the info
# cards' track statistics) selects dusk; its daily button opens the day's
# tile set, the game's daily tile set view with the day's state, reward,
# rider and clock (the sample's clock fixed, so the picture stays), whose
# press selects its tile set (classic, in the save). The main menu's riders
# button shows the selected rider's icon. On a fresh save, the tutorial's menu step shows
# the game's tutorial pointer over the highlighted button. Once in English,
# once in German; the frames must match their stored references
# (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-unlocks.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuUnlocks.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} desktop)
  set(run_language ${desktop} ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
  set(log ${WORK}/sample-menu-unlocks${suffix}.log)
  set(stages menu${suffix}:90 content${suffix}:340 chosen${suffix}:520 unlock${suffix}:620 unlocked${suffix}:730 daily${suffix}:1240 daily-closed${suffix}:1440)
  screenshot_arguments(shots sample-menu-unlocks ${stages})
  run_headless_player("the menu's unlocks (${language})" ${GAME} 1460 ${log} --input ${INPUT} ${shots})
  expect_none(${log} "OrvexEngine.Debug:LogError" "gives no popup" "no prefab" "Localization: no "
              "\\[\\[[a-z_]+\\]\\]")
  expect_once_in_order("${output}" ${log}
    "sample-game panel extras opened\n"
    "Item choice: selected rider_mika\n"
    "sample-game panel item content opened\n"
    "Item choice: still locked, selected again rider_default\n"
    "Item choice: selected rider_default\n"
    "sample-game panel content unlock opened\n"
    "sample-game panel tilesets opened\n"
    "Tilesets: selected dusk\n"
    "sample-game panel tileset daily opened\n"
    "Tilesets: classic unlocked\n")
  expect_none(${log} "ToolkitSprite: no sprite" "DailyTilesetSlotView: " "DailyClock: ")
  file(READ ${WORK}/home/Preferences/UserDefaults.txt saved)
  if(NOT saved MATCHES "\tstringListE\t\\[\"extras_night_ride\"\\]\n")
    message(FATAL_ERROR "the unlocked content is not saved once; see ${WORK}/home/Preferences/UserDefaults.txt")
  endif()
  # The daily view's press selected its tile set after the list's dusk.
  if(NOT saved MATCHES "\tselectionName\tclassic\n")
    message(FATAL_ERROR "the daily tile set's press did not select classic; see ${WORK}/home/Preferences/UserDefaults.txt")
  endif()
  foreach(stage IN LISTS stages)
    string(REGEX REPLACE ":.*" "" name "${stage}")
    check_picture(${WORK}/sample-menu-unlocks-${name}.png ${REFERENCES}/sample-menu-unlocks-${name}.png)
  endforeach()
endforeach()

# On a fresh save the menu is the tutorial's menu step: the main menu's
# highlight (its featured button) shows the game's tutorial pointer.
set(run_tutorial TRUE)
foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-menu-unlocks-tutorial${suffix}.log)
  screenshot_arguments(shots sample-menu-unlocks highlight${suffix}:120)
  run_headless_player("the tutorial's menu step (${language})" ${GAME} 130 ${log} ${shots})
  expect_once_in_order("${output}" ${log} "start-up: step Tutorial succeeded")
  expect_none(${log} "OrvexEngine.Debug:LogError" "TutorialPointerRequests: " "TutorialPointer: ")
  check_picture(${WORK}/sample-menu-unlocks-highlight${suffix}.png ${REFERENCES}/sample-menu-unlocks-highlight${suffix}.png)
endforeach()

message(STATUS "the item choice's content popup, the content unlock panel, the rider button's icon and the tutorial's highlight, in English and German")
