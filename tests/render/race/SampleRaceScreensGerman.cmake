# Runs the sample game (build/sample-game) headless in German (LANGUAGE=de):
# the race's results with the new-record popup over them (POPUPS_INPUT,
# content/menu/inputs/play-popups.txt), the race's pause menu (PAUSE_INPUT,
# content/menu/inputs/play-pause.txt) and the continue panel a knock-out opens
# (KNOCKOUT_INPUT, content/menu/inputs/play-knockout.txt) show their fixed labels
# from the string table, in German. The frames must match their stored references
# (MODE=compare) or become them (MODE=refresh).
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DPOPUPS_INPUT=<play-popups.txt> -DPAUSE_INPUT=<play-pause.txt> -DKNOCKOUT_INPUT=<play-knockout.txt>
#         -DCOMPARE=<orvex-imagecompare> -DREFERENCES=<folder of the pictures>
#         -DWORK=<scratch folder> -P SampleRaceScreensGerman.cmake
set(step 0.0166666667)
set(size 320x240)
set(tolerance 8)
set(run_language LANGUAGE=de)

file(REMOVE_RECURSE ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/../../support/RunLog.cmake)

# A label whose key the table lacks would show as [[key]]; a font the
# language cannot replace is named in a warning.
function(run_german name frames input)
  screenshot_arguments(shots sample-race-de ${ARGN})
  file(REMOVE_RECURSE ${WORK}/home)
  run_headless_player("the sample game's race in German" ${GAME} ${frames} ${WORK}/${name}.log --input ${input} ${shots})
  expect_none(${WORK}/${name}.log "Localization: no " "\\[\\[[a-z_]+\\]\\]" "no popup manager")
  set(output "${output}" PARENT_SCOPE)
endfunction()

run_german(results 2743 ${POPUPS_INPUT} record:2333 results:2733)
expect_once_in_order("${output}" ${WORK}/results.log
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-race record popup shown frame [0-9]+\n"
  "sample-race record popup closed frame [0-9]+\n")

set(run_input_may_stop_short "the pause menu is pictured in the input's first race; its second race plays elsewhere")
run_german(pause 658 ${PAUSE_INPUT} pause:653)
unset(run_input_may_stop_short)
expect_once_in_order("${output}" ${WORK}/pause.log
  "LevelRaceLaunch: race starts: SampleRace"
  "RacePauseOpener: the race is paused\n"
  "sample-race pause menu shown frame [0-9]+\n")

run_german(knockout 623 ${KNOCKOUT_INPUT} continue:613)
expect_once_in_order("${output}" ${WORK}/knockout.log
  "LevelRaceLaunch: race starts: SampleRace"
  "sample-powerups Player knocked out frame [0-9]+\n"
  "ContinuePanel: a continue costs ")

foreach(stage record results pause continue)
  check_picture(${WORK}/sample-race-de-${stage}.png ${REFERENCES}/sample-race-de-${stage}.png)
endforeach()
message(STATUS "the race's record popup, results, pause menu and continue panel showed their labels in German")
