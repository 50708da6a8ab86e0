# Runs the sample game (build/sample-game) headless with the popups visit of
# content/menu/inputs/play-popups.txt: a race from the menu, its results with the
# new-record popup over them (through the race level's popup manager), back
# to the menu. Then the track bundle missing, in English and in German: the
# race's message over the menu is the game's notice panel on its prefab,
# its close button answers it and the riders panel opens after it. The
# frames must match their stored references (MODE=compare) or become them
# (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUT=<play-popups.txt> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SamplePopups.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)
# The errors its broken cases make the game log, each case checking its own.
set(run_errors "TrackBundleCheck: [^\n]*/broken/Data/Raw/race.bundle")

# What no popup run may log: a popup without its manager, prefab or panel,
# a text the table lacks, a notice or result screen's complaint.
set(popup_complaints "no popup manager" "PopupManager: " "gives no popup with a panel" "Localization: no "
    "NoticePanel: " "RaceResultsScreen: " "MissionGroupResultsPopup: " "\\[\\[[a-z_]+\\]\\]")

# One run on a fresh data home; the frames "name:frame" become WORK/sample-popups-<name>.png.
function(run_visit name folder frames input)
  screenshot_arguments(shots sample-popups ${ARGN})
  file(REMOVE_RECURSE ${WORK}/home)
  run_headless_player("the sample game's popups" ${folder} ${frames} ${WORK}/${name}.log --input ${input} ${shots})
  expect_none(${WORK}/${name}.log ${popup_complaints})
  set(output "${output}" PARENT_SCOPE)
endfunction()

function(check_pictures)
  foreach(picture IN LISTS ARGN)
    check_picture(${WORK}/sample-popups-${picture}.png ${REFERENCES}/sample-popups-${picture}.png)
  endforeach()
endfunction()

# The race, its results and the record popup over them, the menu again
# with the race's coins.
run_visit(race ${GAME} 2823 ${INPUT} record:2303 results:2703 menu:2813)
expect_once_in_order("${output}" ${WORK}/race.log
  "sample-game menu shown in frame [0-9]+, 250 coins"
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race results screen shown frame [0-9]+ with the way back to Menu\n"
  "sample-race record popup shown frame [0-9]+\n"
  "sample-race record popup closed frame [0-9]+\n"
  "sample-game menu shown in frame [0-9]+, 253 coins")
check_pictures(record results menu)

# The track bundle missing: the race's message over the menu, closed by its
# button, then the riders panel; in English and in German.
set(broken ${WORK}/broken)
file(COPY ${GAME}/Data DESTINATION ${broken})
file(REMOVE ${broken}/Data/Raw/race.bundle)
file(WRITE ${WORK}/broken.txt
  "# race (235, 150), the message's close (160, 138), riders (85, 100)\n"
  "90 touch 1 began 235 150\n92 touch 1 ended 235 150\n"
  "200 touch 2 began 160 138\n202 touch 2 ended 160 138\n"
  "230 touch 3 began 85 100\n232 touch 3 ended 85 100\n")
foreach(language en de)
  game_language(${language})
  run_visit(message${suffix} ${broken} 260 ${WORK}/broken.txt message${suffix}:190 closed${suffix}:215)
  expect_once_in_order("${output}" ${WORK}/message${suffix}.log
    "sample-game menu shown"
    "TrackBundleCheck: [^\n]*/Data/Raw/race.bundle; the race does not start"
    "sample-game panel riders opened")
  expect_none(${WORK}/message${suffix}.log "LevelRaceLaunch: race starts")
  check_pictures(message${suffix} closed${suffix})
endforeach()
message(STATUS "the results showed the record popup and went back to the menu; the missing bundle's message showed as the game's notice and closed, in English and German")
