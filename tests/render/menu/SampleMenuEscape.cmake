# Runs the sample game (build/sample-game) headless with
# content/menu/inputs/play-menu-escape.txt: over the extras panel the timed
# content popup is open; Escape closes it as its cancel and the panel
# stays, Escape again closes the panel, and Escape on the main menu with
# nothing open leaves the menu as it is. The frames must match their stored
# references (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-menu-escape.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuEscape.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# The game's clock starts on a Monday morning: the weekend special's
# countdown reads the same every run.
set(run_language LANGUAGE=en ORVEX_SAMPLE_CLOCK=2026-05-04T10:00:00)
set(pictures timed:240 extras:320 menu:400 menu-after:480)
screenshot_arguments(shots sample-menu-escape ${pictures})
run_headless_player("the sample game's menu under Escape" ${GAME} 500 ${WORK}/escape.log --input ${INPUT} ${shots})
set(log ${WORK}/escape.log)
expect_none(${log} "PopupManager: [^t]" "Localization: no ")
# Each Escape closes the top popup only, as its cancel; on the main menu it
# closes nothing.
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-game panel extras opened\n"
  "sample-game panel timed content opened\n"
  "PopupManager: the back key closes TimedContent\n"
  # the extras are the main menu's panel E
  "PopupManager: the back key closes PanelE\n")
string(REGEX MATCHALL "PopupManager: the back key closes [^\n]+\n" closes "${output}")
list(LENGTH closes count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "Escape closed ${count} popups, not the timed content and the extras panel; see ${log}")
endif()
foreach(picture IN LISTS pictures)
  string(REGEX REPLACE ":.*" "" picture ${picture})
  check_picture(${WORK}/sample-menu-escape-${picture}.png ${REFERENCES}/sample-menu-escape-${picture}.png)
endforeach()
message(STATUS "Escape closed the timed content, then the extras panel, and left the main menu as it was")
