# Runs the sample game (build/sample-game) headless with the settings visit
# of content/menu/inputs/play-options.txt. In English: the settings button plays its
# press and release clips and its click, the game's options panel opens, its
# music switch turns the music off (the mixer, loud before, falls silent),
# and its reset asks first and, answered yes, resets the progress. With the
# desktop in German (LANG, then LANGUAGE) the menu and the options show the
# German texts; in a language the text pack lacks, the menu is English. The
# frames must match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-options.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleOptions.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# One run from a fresh data home; the frames "name:frame" become
# WORK/sample-options-<name>.png.
function(run_visit name frames)
  file(REMOVE_RECURSE ${WORK}/home)
  screenshot_arguments(shots sample-options ${ARGN})
  run_headless_player("the sample game's settings" ${GAME} ${frames} ${WORK}/${name}.log --input ${INPUT} ${shots})
  set(output "${output}" PARENT_SCOPE)
  expect_none(${WORK}/${name}.log "Localization: no " "gives no popup with a panel" "\\[\\[[a-z_]+\\]\\]")
endfunction()

run_visit(english 420 menu:80 options:130 reset:330)
set(log ${WORK}/english.log)
expect_once_in_order("${output}" ${log}
  "sample-game menu shown in frame [0-9]+, 250 coins, rider rider_default, music 1\n"
  "sample-sound music_menu plays frame [0-9]+ on Sound\n"
  "sample-game settings clip press frame 9[0-9]\n"
  "sample-game panel settings opened"
  "sample-game settings clip release frame 9[0-9]\n"
  "sample-game music toggle clip press frame 15[0-9]\n"
  "sample-game options music 0, sound 1\n"
  "sample-game music toggle clip release frame 15[0-9]\n"
  "sample-mixer music off: loud before, silent after\n"
  "sample-game reset clip press frame 30[0-9]\n"
  "sample-game panel question opened"
  "sample-game yes clip press frame 34[0-9]\n"
  "Options: the game's progress was reset"
  "sample-game close clip release frame 38[0-9]\n")
# Each press is heard: the buttons' click, once a press.
expect_once_in_order("${output}" ${log}
  "sample-sound ui_click plays frame 9[0-9] on Sound\n"
  "sample-sound ui_click plays frame 15[0-9] on Sound\n"
  "sample-sound ui_click plays frame 30[0-9] on Sound\n"
  "sample-sound ui_click plays frame 34[0-9] on Sound\n"
  "sample-sound ui_click plays frame 38[0-9] on Sound\n")
# The music stays off: nothing plays it again before the visit ends.
string(REGEX REPLACE ".*sample-game options music 0, sound 1\n" "" after "${output}")
if(after MATCHES "sample-sound music_[a-z_0-9]+ plays")
  message(FATAL_ERROR "the music played again after it was switched off; see ${log}")
endif()
check_picture(${WORK}/sample-options-options.png ${REFERENCES}/sample-options-options.png)
check_picture(${WORK}/sample-options-reset.png ${REFERENCES}/sample-options-reset.png)
check_picture(${WORK}/sample-options-menu.png ${REFERENCES}/sample-options-menu.png)

# German from LANG, with LANGUAGE unset: the menu and the options in German.
set(run_language --unset=LANGUAGE --unset=LC_ALL --unset=LC_MESSAGES LANG=de_DE.UTF-8)
run_visit(german 140 menu-de:80 options-de:130)
expect_once_in_order("${output}" ${WORK}/german.log "sample-game menu shown" "sample-game panel settings opened")
check_picture(${WORK}/sample-options-menu-de.png ${REFERENCES}/sample-options-menu-de.png)
check_picture(${WORK}/sample-options-options-de.png ${REFERENCES}/sample-options-options-de.png)

# LANGUAGE comes before LANG and may list several, the first preferred.
set(run_language LANGUAGE=de:en LANG=en_GB.UTF-8)
run_visit(german-first 90 menu-de-first:80)
same_picture(${WORK}/sample-options-menu-de-first.png ${REFERENCES}/sample-options-menu-de.png)

# A language the text pack has no table for: the menu stays English.
set(run_language LANGUAGE=fr)
run_visit(french 90 menu-fr:80)
same_picture(${WORK}/sample-options-menu-fr.png ${REFERENCES}/sample-options-menu.png)
message(STATUS "the settings switched the music off, reset the progress when asked, and showed in German when the desktop was")
