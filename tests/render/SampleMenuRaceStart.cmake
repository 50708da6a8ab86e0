# Runs the sample game (build/sample-game) headless through the smaller race
# start (content/menu/play-race-start.txt): the sample's key F9 opens the
# game's RaceStartPanel ("Popups/RaceStart", through the game's
# RaceStartPopupRequest) for the coast cup, whose start, the selected rider
# being unlocked, accepts the panel. In English and German; the frame must
# match sample-race-start-shown.png and sample-race-start-shown-de.png
# (MODE=compare) or become them (MODE=refresh). No run logs a warning or an
# error but the start-up loader's end.
#   cmake -DMODE=compare|refresh -DPLAYER=<orvex-player> -DGAME=<game folder>
#         -DINPUTS=<content/menu> -DCOMPARE=<orvex-imagecompare>
#         -DREFERENCES=<folder of the pictures> -DWORK=<scratch folder> -P SampleMenuRaceStart.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../support/MenuVisit.cmake)

set(frames 320)
set(allowed "start-up: loading complete")

set(pictures)
foreach(language en de)
  game_language(${language})
  file(REMOVE_RECURSE ${WORK}/home)
  language_screenshots(shots sample-race-start shown:200)
  set(log ${WORK}/race-start${suffix}.log)
  run_headless_player("the race start" ${GAME} ${frames} ${log} --input ${INPUTS}/play-race-start.txt ${shots})
  expect_none(${log} ${menu_complaints} "RaceStartPanel: " "race start closed declined")
  expect_once_in_order("${output}" ${log} "sample-game panel race start opened\n"
    "sample-game panel race start closed accepted\n")
  expect_no_complaints_but("the race start" "${allowed}" ${log})
endforeach()

foreach(picture IN LISTS pictures)
  check_picture(${WORK}/${picture}.png ${REFERENCES}/${picture}.png)
endforeach()
message(STATUS "the smaller race start opened for its definition and its start accepted it, in English and German")
