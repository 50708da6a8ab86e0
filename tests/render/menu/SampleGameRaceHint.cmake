# Runs the sample game (build/sample-game) headless through the whole
# game's race with a hint (content/menu/inputs/play-race-hint.txt) on a save whose
# last race picked from the map is the coast cup: a moment after the start
# the game's HintManager shows the cup's hint, a mission template; the
# race's HintPresenter shows its bubble over the road and hangs its pointer
# on the HUD's top right CameraAnchor, above the gauge; the bubble's
# continue button ends the hint, pointer and all, and the race goes on. In
# English and German the hint's frame must match
# sample-game-race-hint[-de].png (MODE=compare) or become it
# (MODE=refresh), the English race after it sample-game-race-hint-after.png.
# No run logs a warning or an error but the start-up loader's end. Then a
# copy whose mission table lacks the hint's template: named in one error,
# the race goes on with no hint.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DBUILDER=<orvex-content-builder> -DINPUTS=<content/menu/inputs> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleGameRaceHint.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/MenuVisit.cmake)
set(broken_what "the race with a hint")
set(broken_input play-race-hint.txt)
set(frames 559)
set(complaints ${menu_complaints} "HintManager: no " "HintPresenter: ")

# The coast cup is the save's current race content.
function(seed_coast_cup home)
  file(WRITE ${home}/Preferences/UserDefaults.txt
    "orvex-user-defaults 1\ns\tPlayerPrefs\ttutorialStageNames\t[\"10000\"]\ns\tPlayerPrefs\tcurrentDefinition\t\"coast_cup\"\n")
endfunction()

set(pictures)
foreach(language en de)
  game_language(${language})
  set(log ${WORK}/race-hint${suffix}.log)
  set(shots --screenshot 454:${WORK}/sample-game-race-hint${suffix}.png)
  if(language STREQUAL "en")
    list(APPEND shots --screenshot 524:${WORK}/sample-game-race-hint-after.png)
    list(APPEND pictures sample-game-race-hint-after)
  endif()
  file(REMOVE_RECURSE ${WORK}/home)
  seed_coast_cup(${WORK}/home)
  run_headless_player("${broken_what}" ${GAME} ${frames} ${log} --input ${INPUTS}/${broken_input} ${shots})
  expect_none(${log} ${complaints})
  expect_only_the_startups_end(${log})
  expect_once_in_order("${output}" ${log}
    "RaceSession: race started\n"
    "HintManager: hint hint_race_gauge shown\n"
    "HintPointer: shown for no target\n"
    "HintPointer: hidden\n"
    "sample-race coins 3 balance [0-9]+ frame ")
  list(APPEND pictures sample-game-race-hint${suffix})
endforeach()

# The hint's template gone from the mission table: the race has no hint.
broken_game_copy(template)
broken_game_edit(template texts/mission_table.json "{\"id\": \"hint_race_gauge\"," "{\"id\": \"hint_race_gone\",")
broken_game_build(template)
file(REMOVE_RECURSE ${WORK}/home)
seed_coast_cup(${WORK}/home)
set(run_language LANGUAGE=en)
set(run_errors "HintManager: no mission template for the hint hint_race_gauge")
set(run_input_may_stop_short "without its template the hint its input waits for never shows, as checked")
run_headless_player("${broken_what} without its template" ${WORK}/template ${frames} ${WORK}/template.log
  --input ${INPUTS}/${broken_input})
unset(run_input_may_stop_short)
logged_complaints(errors Error)
broken_game_expect_named(template "${errors}" "HintManager: no mission template for the hint hint_race_gauge\n"
  ${WORK}/template.log)
expect_none(${WORK}/template.log "HintManager: hint " "HintPointer: shown")
expect_once_in_order("${output}" ${WORK}/template.log "RaceSession: race started\n" "sample-race coins 3 balance [0-9]+ frame ")

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the whole game's race showed the coast cup's hint in English and German, and went on after it")
