# The menu's unlocks in the sample game (build/sample-game), played
# headless with content/menu/play-menu-unlocks.txt: the extras' rider
# stall opens the item choice; a rider the save does not own opens the
# game's content popup of that rider ("Popups/PopupKind19") over the
# choice, closed; the owned rider is chosen and the choice closes. Once in
# English, once in German; the frames must match their stored references
# (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-unlocks.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuUnlocks.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/../support/RunLog.cmake)

foreach(language en de)
  file(REMOVE_RECURSE ${WORK}/home)
  file(MAKE_DIRECTORY ${WORK}/home)
  desktop_language(${language} run_language)
  set(log ${WORK}/sample-menu-unlocks${suffix}.log)
  set(stages content${suffix}:340 chosen${suffix}:520)
  screenshot_arguments(shots sample-menu-unlocks ${stages})
  run_headless_player("the menu's unlocks (${language})" ${GAME} 540 ${log} --input ${INPUT} ${shots})
  expect_none(${log} "OrvexEngine.Debug:LogError" "gives no popup" "no prefab" "Localization: no "
              "\\[\\[[a-z_]+\\]\\]")
  expect_once_in_order("${output}" ${log}
    "sample-game panel extras opened\n"
    "Item choice: selected rider_mika\n"
    "sample-game panel item content opened\n"
    "Item choice: selected rider_default\n")
  foreach(stage IN LISTS stages)
    string(REGEX REPLACE ":.*" "" name "${stage}")
    check_picture(${WORK}/sample-menu-unlocks-${name}.png ${REFERENCES}/sample-menu-unlocks-${name}.png)
  endforeach()
endforeach()

message(STATUS "the item choice's content popup, in English and German")
