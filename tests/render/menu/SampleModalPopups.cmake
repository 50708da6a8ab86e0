# Runs the sample game (build/sample-game) headless with the visit of
# content/menu/inputs/play-modal.txt: while a popup is open (the settings, then the
# daily bonus) the main menu's buttons outside its backdrop (the gift, the
# bonus, the map) are tapped and nothing under the popup is pressed, heard or
# opened; once it is closed the same taps press the gift, open the daily
# bonus and the map. The frames must match their stored references
# (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-modal.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleModalPopups.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run from a fresh data home; the frames "name:frame" become
# WORK/sample-modal-<name>.png.
function(run_visit name frames)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-modal ${ARGN})
  run_headless_player("the sample game's modal popups" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  expect_none(${WORK}/${name}.log "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]")
  expect_only_startup_warning("${output}" ${WORK}/${name}.log)
endfunction()

# The map's globe arrives from its bundle off the frame loop: its picture
# is taken five seconds after the press, as the map's own visit does.
run_visit(english 880 settings:260 menu:320 bonus:480 map:870)
set(log ${WORK}/english.log)
# Each button under a popup is pressed once only, after the popup closed:
# the settings' taps on the gift, the bonus and the map, and the daily
# bonus's on the map, press nothing.
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "sample-game settings clip press frame 9[0-9]\n"
  "sample-game panel settings opened"
  "sample-game close clip release frame 28[0-9]\n"
  "sample-game gift clip press frame 33[0-9]\n"
  "sample-game bonus clip press frame 38[0-9]\n"
  "sample-game panel daily bonus opened"
  "sample-game map clip press frame 56[0-9]\n"
  "WorldGlobe: loading bundle [^\n]*/globe_shared\n")
# Nothing under a popup is heard either: the clicks are the presses above.
expect_none(${log} "ui_click plays frame (1[5-9]|2[0-7])[0-9] " "ui_click plays frame 4[4-9][0-9] ")
expect_once_in_order("${output}" ${log}
  "sample-sound ui_click plays frame 9[0-9] on Sound\n"
  "sample-sound ui_click plays frame 28[0-9] on Sound\n"
  "sample-sound ui_click plays frame 33[0-9] on Sound\n"
  "sample-sound ui_click plays frame 38[0-9] on Sound\n"
  "sample-sound ui_click plays frame 50[0-9] on Sound\n"
  "sample-sound ui_click plays frame 56[0-9] on Sound\n")
# The settings show alone over the menu, then the menu alone, then the daily
# bonus alone, then the map.
check_picture(${WORK}/sample-modal-settings.png ${REFERENCES}/sample-modal-settings.png)
check_picture(${WORK}/sample-modal-menu.png ${REFERENCES}/sample-modal-menu.png)
check_picture(${WORK}/sample-modal-bonus.png ${REFERENCES}/sample-modal-bonus.png)
check_picture(${WORK}/sample-modal-map.png ${REFERENCES}/sample-modal-map.png)

message(STATUS "the popups held the touches: the main menu's buttons under the settings and the daily bonus pressed nothing, and pressed their own once the popups closed")
